/*
 * Evaluates a curve by finding the two keys around a time and interpolating between them. The
 * search relies on keys sorted by time, so construction, AddKey and reading from content each sort
 * again.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

#include "engine/data/FieldVisitor.h"

namespace engine {

void Keyframe::Fields(FieldVisitor& f) {
    f("time", time);
    f("value", value);
    f("inTangent", inTangent);
    f("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get a flat slope instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}}); }

void AnimationCurve::AddKey(const Keyframe& k) {
    m_keys.push_back(k);
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep their given order and form a step between the curve's
    // ends.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (m_keys.empty()) return 0.f;
    if (t <= m_keys.front().time) return m_keys.front().value;
    if (t >= m_keys.back().time) return m_keys.back().value;
    // The end checks above put t between the first and last key times, so the key found has a
    // predecessor.
    const auto it = std::upper_bound(m_keys.begin(), m_keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, hence the factor dt. Linear(0, 0, 2, 4) at t = 1 gives 0.5 +
    // 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::Fields(FieldVisitor& f) {
    f("keys", m_keys);
    if (f.reading()) Sort();
}

}  // namespace engine
