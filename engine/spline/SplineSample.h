#pragma once
// What a spline answers at one percent: a world-space pose on the curve.
#include "engine/core/Math.h"

namespace engine {

struct SplineSample {
    Vec3 position{0.f};
    Vec3 forward{0.f, 0.f, 1.f};        // unit tangent, in the direction of increasing percent
    Vec3 up{0.f, 1.f, 0.f};             // unit, perpendicular to forward
    Vec3 right{1.f, 0.f, 0.f};          // cross(up, forward)
    Quat rotation{1.f, 0.f, 0.f, 0.f};  // LookRotation(forward, up)
    float size = 1.f;
    double percent = 0.0;  // 0..1 by arc length
};

}  // namespace engine
