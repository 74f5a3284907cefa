#pragma once
// Physics layer numbers the game's code compares against a touched object's layer. These are
// the numbers objects carry in content, not the positions of Bindings::Layers.

namespace Vexlo::Tech {

struct PhysicsLayer {
    static constexpr int WATER = 4;
    static constexpr int RAGDOLL_ANIM = 8;
    static constexpr int HOOK_BREAK_LAYER = 10;
    static constexpr int BONUS_PLATFORM = 15;
    static constexpr int GRAB_RESOURCE = 16;
    static constexpr int INTERACTABLE = 17;
    static constexpr int BALL = 18;
    static constexpr int HOOK_AVOID = 19;
    static constexpr int BONUS_PLATFORM_WITH_COLLISION = 20;
    static constexpr int SLIDE = 21;
    static constexpr int INTERACTION_AREA = 22;
    static constexpr int HOOK_AVOID_FINISH_LINE = 27;
    static constexpr int BALL_KILL_LAYER = 28;
    static constexpr int HOOK_ATTACH_LAYER = 29;
};

}  // namespace Vexlo::Tech
