#pragma once
// An area with an optional camera of its own: while the player's ball is inside, that camera is
// live; on leaving, the camera that was live on entry comes back.
#include "game/track/IInteractionArea.h"

class DefaultInteractionArea : public IInteractionArea {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnBallEnterArea() override;
    void OnBallExitArea() override;
    // Exist for hooks; nothing calls them.
    void OnHookEnterArea() {}
    void OnHookExitArea() {}

    Vexlo::Tech::Bindings::Cameras m_PreviosCam = Vexlo::Tech::Bindings::Cameras::Default;
};
