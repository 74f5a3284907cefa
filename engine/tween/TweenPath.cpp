/*
 * Walks a path by share of its length. Build samples the curve from front to back and stores a
 * running length beside each curve parameter; At searches those lengths and passes the parameter
 * it finds to Sample, which evaluates one segment. Points must be in place before Build, since At
 * relies on the stored lengths.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenPath::Clear() {
    m_points.clear();
    m_params.clear();
    m_lengths.clear();
}

// Three curve points at resolution 10 give 2 * 10 + 1 = 21 table entries. A single point gives one
// entry, and At then returns that point.
void TweenPath::Build(PathType type, int resolution) {
    m_type = type;
    m_params.clear();
    m_lengths.clear();
    if (m_points.empty()) return;
    const int segments = static_cast<int>(m_points.size()) - 1;
    const int steps = (type == PathType::Linear) ? 1 : std::max(1, resolution);
    m_params.push_back(0.f);
    m_lengths.push_back(0.f);
    Vec3 previous = m_points.front();
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 p = Sample(u);
            m_params.push_back(u);
            m_lengths.push_back(m_lengths.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

Vec3 TweenPath::Sample(float u) const {
    const int last = static_cast<int>(m_points.size()) - 1;
    if (last <= 0) return m_points.empty() ? Vec3(0.f) : m_points.front();
    // The clamp puts u = last in the final segment with t = 1, so the end point is reached without
    // reading past the array.
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, last - 1);
    const float t = u - static_cast<float>(i);
    const Vec3& p1 = m_points[i];
    const Vec3& p2 = m_points[i + 1];
    if (m_type == PathType::Linear) return p1 + (p2 - p1) * t;
    // The curve's ends continue the first and last segments straight on.
    const Vec3 p0 = (i > 0) ? m_points[i - 1] : p1 * 2.f - p2;
    const Vec3 p3 = (i + 2 <= last) ? m_points[i + 2] : p2 * 2.f - p1;
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

// Straight points at x = 0, 3, 4 have lengths 0, 3, 4: fraction 0.5 gives d = 2, k = 1, f = 2/3
// and so x = 2.
Vec3 TweenPath::At(float fraction) const {
    if (m_lengths.size() < 2) return m_points.empty() ? Vec3(0.f) : m_points.front();
    const float total = m_lengths.back();
    if (total <= 0.f) return m_points.front();
    const float d = std::clamp(fraction, 0.f, 1.f) * total;
    // First sample at or beyond d; the point lies between it and the one before.
    const auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), d);
    const size_t k = std::min(static_cast<size_t>(it - m_lengths.begin()), m_lengths.size() - 1);
    const float span = m_lengths[k] - m_lengths[k - 1];
    // Repeated points leave a span of zero, which must not be divided by.
    const float f = span > 0.f ? (d - m_lengths[k - 1]) / span : 0.f;
    return Sample(m_params[k - 1] + (m_params[k] - m_params[k - 1]) * f);
}

}  // namespace engine
