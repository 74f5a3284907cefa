#pragma once
// The scene switcher as the layers below presentation see it: start-up opens the game scene
// through it without knowing the screen manager.
namespace Vexlo::Tech {

class ISceneSwitcher {
public:
    virtual ~ISceneSwitcher() = default;
    // Switch by build index; the save is committed first.
    virtual void SwitchScene(int sceneNumber) = 0;
};

}  // namespace Vexlo::Tech
