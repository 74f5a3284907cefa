/*
 * Turns normalised time into eased progress with closed-form curves and no stored state. Evaluate
 * picks the curve, and its one optional parameter serves as back overshoot, elastic amplitude or
 * flash count, depending on the ease. Most families are written only as their "in" half; Out and
 * InOut derive the other forms by mirroring it. The flash eases call back into Evaluate, but only
 * with linear or quadratic shapes, so the recursion stops after one level.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the last, meeting the floor at 1.
    constexpr float n = 7.5625f, d = 2.75f;
    // Since n equals d squared, this arc reaches exactly 1 at t = 1/d. The later arcs are centred
    // at 1.5/d, 2.25/d and 2.625/d, and their offsets make neighbours meet at 1: half a width of
    // 0.5/d adds 0.25 to 0.75.
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic ring of amplitude a and period p, decaying towards the end of the ease.
float InElastic(float t, float a, float p) {
    // The formula leaves a small residue at t = 0, about a thousandth of the amplitude, so the
    // ends are pinned.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Below 1, 1/a would leave asin's domain and give NaN.
    a = std::max(a, 1.f);
    // This phase shift makes the sine equal -1/a at t = 1, so the curve lands on 1. With a = 1 and
    // p = 0.3, s is 0.075. The period must not be zero; Evaluate replaces non-positive ones.
    const float s = p / (2.f * PI) * std::asin(1.f / a);
    t -= 1.f;
    return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * (2.f * PI) / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    a = std::max(a, 1.f);
    const float s = p / (2.f * PI) * std::asin(1.f / a);
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * PI) / p) + 1.f;
}

float InOutElastic(float t, float a, float p) {
    // Each half runs on doubled time, so a period of 0.45 spans 0.225 of the whole ease.
    if (t < 0.5f) return 0.5f * InElastic(2.f * t, a, p);
    return 0.5f + 0.5f * OutElastic(2.f * t - 1.f, a, p);
}

// One leg of a flash: rises on even legs, falls on odd ones; `shape` eases each leg.
float FlashLegs(float t, float count, Ease shape) {
    const int legs = std::max(1, static_cast<int>(std::lround(count)));
    // At t = 1 the floor gives `legs`, one past the end; the clamp keeps the last leg with local =
    // 1. With two legs, t = 0.75 is halfway down leg 1 and t = 1 returns 0.
    const int leg = std::min(static_cast<int>(std::floor(t * legs)), legs - 1);
    const float local = t * legs - static_cast<float>(leg);
    const float v = Evaluate(shape, local);
    return (leg % 2 == 0) ? v : 1.f - v;
}

float InOut(float (*in)(float), float t) {
    // The second half is the first turned about (0.5, 0.5): InQuad at 0.75 gives 1 - 0.5 * 0.25 =
    // 0.875.
    return t < 0.5f ? 0.5f * in(2.f * t) : 1.f - 0.5f * in(2.f - 2.f * t);
}

float InSine(float t) {
    return 1.f - std::cos(t * PI * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
float InCirc(float t) {
    // The clamp keeps rounding or a t past 1 from taking the root of a negative number.
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}

float Out(float (*in)(float), float t) {
    return 1.f - in(1.f - t);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Only negative values select the defaults. An explicit 0 counts: back becomes a plain cubic,
    // while amplitude and flash count are raised to 1 later.
    const bool useDefault = overshootOrAmplitude < 0.f;
    const float back = useDefault ? BACK_OVERSHOOT : overshootOrAmplitude;
    const float amplitude = useDefault ? 1.f : overshootOrAmplitude;
    const float flashes = useDefault ? 1.f : overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return std::sin(t * PI * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1.f);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(InQuart, t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(InQuint, t);
        case Ease::InOutQuint:
            return InOut(InQuint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : Out(InExpo, t);
        case Ease::InOutExpo:
            if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            // Negative until t = back / (back + 1), about 0.63 by default, then climbs to 1.
            return t * t * ((back + 1.f) * t - back);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((back + 1.f) * u + back) + 1.f;
        }
        case Ease::InOutBack: {
            // The usual in-out back widens the overshoot so each half peaks as far as the plain one.
            const float s = back * 1.525f;
            const float u = 2.f * t;
            // Both halves give 0.5 at u = 1, so the join has no jump.
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            const float v = u - 2.f;
            return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
        }
        case Ease::InElastic:
            return InElastic(t, amplitude, period > 0.f ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, period > 0.f ? period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, amplitude, period > 0.f ? period : 0.45f);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * InBounce(2.f * t) : 0.5f + 0.5f * OutBounce(2.f * t - 1.f);
        case Ease::Flash:
            return FlashLegs(t, flashes, Ease::Linear);
        case Ease::InFlash:
            return FlashLegs(t, flashes, Ease::InQuad);
        case Ease::OutFlash:
            return FlashLegs(t, flashes, Ease::OutQuad);
        case Ease::InOutFlash:
            return FlashLegs(t, flashes, Ease::InOutQuad);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace engine
