/*
 * Keeps just two corners and works everything else out from them on each call; callers must keep
 * min <= max on each axis.
 */
#pragma once
// An axis-aligned box in world space (a collider's bounds).
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};

    Vec3 center() const { return 0.5f * (min + max); }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return 0.5f * (max - min); }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // A gap on one axis is enough to separate the boxes; touching faces count, so x spans 0..1 and
    // 1..2 meet.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

}  // namespace engine
