#pragma once
// An area the ball can enter (a trigger on the InteractionArea layer); it may switch the camera.
#include "engine/core/Component.h"
#include "game/framework/Bindings.h"

class IInteractionArea : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    virtual void OnBallEnterArea() = 0;
    virtual void OnBallExitArea() = 0;

    bool HasCustomCam = false;
    Vexlo::Tech::Bindings::Cameras InteractionCam = Vexlo::Tech::Bindings::Cameras::Default;
};
