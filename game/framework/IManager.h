#pragma once
// A scene manager: registered by the game scene's BaseGameManager, which calls OnAwake() on
// each one, in its list order, every time the scene loads.

namespace Vexlo::Tech {

class IManager {
public:
    virtual ~IManager() = default;
    // Runs after every scene manager is registered; fetch collaborators here.
    virtual void OnAwake() = 0;
};

}  // namespace Vexlo::Tech
