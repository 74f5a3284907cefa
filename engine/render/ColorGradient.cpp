/*
 * Samples evenly spaced keys with linear blending, one template serving both colours and numbers.
 */
#include "engine/render/ColorGradient.h"

#include <cmath>

namespace engine {

namespace {
template <class T>
T Sample(const std::vector<T>& keys, float t, T fallback) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1) return keys[0];
    const float x = Clamp01(t) * static_cast<float>(keys.size() - 1);
    // Holding i to the last pair keeps i + 1 in range: three keys at t = 1 give x = 2, i = 1 and f
    // = 1.
    const size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
    const float f = x - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * f;
}
}  // namespace

Vec4 SampleGradient(const std::vector<Vec4>& keys, float t) {
    return Sample(keys, t, Vec4(1.f));
}
float SampleCurve(const std::vector<float>& keys, float t) {
    return Sample(keys, t, 1.f);
}

}  // namespace engine
