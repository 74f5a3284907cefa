#pragma once
// Delayed calls used across the game. They run as routines on the persistent VexloSDK object,
// so they survive scene loads. Give an action bound to its object (a Callback made from a target
// and method, or from an owner and a lambda) and it is skipped once that object is gone.
#include "game/framework/Callback.h"

namespace Vexlo::Tech {

class Helper {
public:
    using Action = Callback<>;
    // Runs `action` (when given) after `time` seconds of game time.
    static void ExecuteAfter(float time, Action action);
    // Runs `action` (when given) on the next frame.
    static void ExecuteNextFrame(Action action);
};

}  // namespace Vexlo::Tech
