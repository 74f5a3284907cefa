#pragma once
// The few ease curves UI transitions use, kept here so the transitions stand on their own.
#include "engine/data/EnumTraits.h"

namespace engine {

enum class TransitionEase { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InBack, OutBack };

// Eased progress for t in [0, 1]; the Back curves overshoot (below 0 or above 1) on the way.
float EvaluateTransitionEase(TransitionEase ease, float t);

}  // namespace engine

ENGINE_ENUM(engine::TransitionEase, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InBack, OutBack)
