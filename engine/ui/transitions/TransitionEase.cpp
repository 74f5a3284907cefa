/*
 * Maps linear progress to eased progress with one formula per curve, after clamping the input to
 * 0..1.
 */
#include "engine/ui/transitions/TransitionEase.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float BACK = 1.70158f;  // the customary overshoot, about 10%
}

float EvaluateTransitionEase(TransitionEase ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case TransitionEase::Linear:
            return t;
        case TransitionEase::InQuad:
            return t * t;
        case TransitionEase::OutQuad:
            return t * (2.f - t);
        case TransitionEase::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case TransitionEase::InCubic:
            return t * t * t;
        case TransitionEase::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case TransitionEase::InBack:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((BACK + 1.f) * t - BACK);
        case TransitionEase::OutBack: {
            // InBack mirrored: u runs from -1 to 0, so t = 0.5 gives about 1.088.
            const float u = t - 1.f;
            return 1.f + u * u * ((BACK + 1.f) * u + BACK);
        }
    }
    return t;
}

}  // namespace engine
