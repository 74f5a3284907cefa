#pragma once
// How each kind of tween reads its target's current value and writes an eased value back:
// moves, rotations, scales, punches, shakes, paths and getter/setter values.
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenChannels {
public:
    // Captures the start (and for From, swaps in the given value as the start) and the change.
    static void Startup(TweenRecord& r, bool from);
    // Writes the value at eased progress `e` of loop `loop` (loops count for incremental tweens).
    static void Apply(TweenRecord& r, float e, int loop);
    // The offsets at progress u in [0, 1]; public so their shape can be checked on their own.
    static Vec3 PunchOffset(const Vec3& punch, float u, int swings, float elasticity);
    static Vec3 ShakeOffset(const Vec3& strength, float u, int points, float randomness, bool fadeOut,
                            uint32_t seed);
};

}  // namespace engine
