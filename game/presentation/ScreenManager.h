#pragma once
// Every scene change of the game: cover the screen, tell listeners a switch by build index is
// about to happen (the save is committed then), wait 0.3 s of real time so the cover is seen,
// load in the background, tell listeners the load is done, uncover. The switch runs as a routine
// on this persistent manager, so it carries on across the scene change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/Delegate.h"
#include "game/framework/ISceneSwitcher.h"
#include "game/framework/IVexloManager.h"

namespace engine {
class ScreenWipe;
}

namespace Vexlo::Tech {

class ScreenManager : public engine::Component, public IVexloManager, public ISceneSwitcher {
public:
    float m_CoverSeconds = 0.3f;  // seconds the cover takes to fade
    void Fields(engine::FieldVisitor& f) override;
    // Hooks the save's commit to OnBeforeSwitchScene.
    void Init() override;

    // Switch by build index; listeners of OnBeforeSwitchScene hear of it first.
    void SwitchScene(int sceneNumber) override;
    // Switch by scene name; no before-switch notification.
    void SwitchScene(const std::string& sceneName);

    // Uncovers the screen.
    void StepIn();
    // Covers the screen.
    void StepOut();

    Delegate<> OnBeforeSwitchScene;
    Delegate<> OnAfterSwitchScene;

    engine::ScreenWipe* WipeScreen() const { return m_WipeScreen.Get(); }

private:
    // Covers (out) and uncovers (in) the screen; a switch without one only logs the steps.
    engine::Ref<engine::ScreenWipe> m_WipeScreen;
    engine::Routine LoadAfterCover(int buildIndex);

    engine::Subscription m_CommitBeforeSwitch;
};

}  // namespace Vexlo::Tech
