#pragma once
// Colours spread evenly over [0, 1] (a trail's age, a particle's life), sampled with linear
// blending. Written in content as a list: ["#ffffff", "#ffffff00"]. Empty reads as white.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

Vec4 SampleGradient(const std::vector<Vec4>& keys, float t);
// The same for numbers (size over life); empty reads as 1.
float SampleCurve(const std::vector<float>& keys, float t);

}  // namespace engine
