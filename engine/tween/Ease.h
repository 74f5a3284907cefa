#pragma once
// Easing curves for tweens: map a normalised time t in [0, 1] to a progress that starts at 0 and ends
// at 1 (back and elastic overshoot on the way). Content names eases by member name ("OutBack").
#include "engine/data/EnumTraits.h"

namespace engine {

// One family per line.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// The ease a tween gets when none is given.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// Pass as overshootOrAmplitude to take the ease's own default.
constexpr float EASE_DEFAULT_PARAM = -1.f;

// Progress of `ease` at t. overshootOrAmplitude: the back overshoot (default 1.70158), the elastic
// amplitude (default 1, at least 1) or the number of flashes (default 1; an even count ends at 0).
// period: the elastic period in units of t (0 = the ease's default: 0.3, or 0.45 for InOut).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = EASE_DEFAULT_PARAM, float period = 0.f);

}  // namespace engine

ENGINE_ENUM(engine::Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
            InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
            InOutElastic, InBounce, OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash)
