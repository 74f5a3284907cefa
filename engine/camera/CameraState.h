#pragma once
// What a camera shows: where it is, where it looks and how wide. Virtual cameras produce one,
// the rig blends two and hands the result to the main camera.
#include "engine/core/Math.h"

namespace engine {

struct CameraState {
    Vec3 position{0.f};
    Quat rotation = QuatIdentity();
    float fieldOfView = 60.f;  // vertical, degrees

    // t in [0, 1]: position and field of view linearly, rotation along the shortest arc.
    static CameraState Blend(const CameraState& a, const CameraState& b, float t) {
        return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
                a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
    }
};

}  // namespace engine
