#pragma once
// One control point of a spline, in the spline object's local space, as content writes it:
//   {"position": [0, 0, 5], "normal": [0, 1, 0], "size": 1, "inTangent": [0, 0, -1], "outTangent": [0, 0, 1]}
#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

struct SplinePoint {
    Vec3 position{0.f};
    // The up direction the curve leans to here (made perpendicular to the curve when sampled).
    Vec3 normal{0.f, 1.f, 0.f};
    // Width/radius multiplier for path meshes and anything that sizes itself along the curve.
    float size = 1.f;
    // Bezier handles as offsets from `position`. Both zero: smooth automatic handles; one zero:
    // it mirrors the other.
    Vec3 inTangent{0.f};
    Vec3 outTangent{0.f};

    void Fields(FieldVisitor& f);
};

}  // namespace engine
