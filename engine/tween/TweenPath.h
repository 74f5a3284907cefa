#pragma once
// A path through points for path tweens, walked at constant speed: a table of arc lengths, built
// once when the tween starts, maps a fraction of the length to a point on the curve.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenPath {
public:
    // Builds the path through `points` (at least one). `resolution`: samples per segment used to
    // measure a Catmull-Rom curve (straight segments need none).
    void Build(PathType type, int resolution);
    // The point at `fraction` of the path's length, clamped to [0, 1].
    Vec3 At(float fraction) const;
    float Length() const { return m_lengths.empty() ? 0.f : m_lengths.back(); }
    // The points, editable until Build.
    std::vector<Vec3>& points() { return m_points; }
    const std::vector<Vec3>& points() const { return m_points; }
    // Forgets the points, keeping the memory for the next path.
    void Clear();

private:
    Vec3 Sample(float u) const;  // u: segment index plus the fraction within it

    PathType m_type = PathType::Linear;
    std::vector<Vec3> m_points;
    std::vector<float> m_params;   // curve parameter of each sample
    std::vector<float> m_lengths;  // arc length from the start to each sample
};

}  // namespace engine
