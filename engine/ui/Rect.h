#pragma once
// An axis-aligned rectangle in UI units: y up, as rect transforms lay out.
#include "engine/core/Math.h"

namespace engine {

// A 2D point through a 2D affine transform kept as a 3x3 matrix.
inline Vec2 ApplyAffine(const glm::mat3& m, const Vec2& p) {
    return Vec2(m * Vec3(p, 1.f));
}

struct Rect {
    Vec2 min{0.f};
    Vec2 max{0.f};

    static Rect FromPositionSize(const Vec2& position, const Vec2& size) {
        return {position, position + size};
    }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // A point at normalised coordinates (0,0 bottom left; 1,1 top right).
    Vec2 PointAt(const Vec2& normalized) const { return min + size() * normalized; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace engine
