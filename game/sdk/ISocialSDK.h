#pragma once
// The social SDK as start-up sees it: it starts once, may hide and show the game (an overlay of
// its own), and reports app activations.
#include <functional>

namespace Vexlo::Tech {

class ISocialSDK {
public:
    virtual ~ISocialSDK() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitComplete(ok)` when start-up ends; `onHideGame(shown)` whenever it hides or shows the game.
    virtual void Init(std::function<void(bool)> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Vexlo::Tech
