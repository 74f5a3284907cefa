/*
 * Reads a tween's starting value from its target and later writes eased values back. Startup fills
 * the record's start, end and change once, in a form that depends on the channel: plain vectors,
 * Euler degrees, or quaternions packed into a Vec4. Apply then works from those stored values plus
 * the eased progress and loop number, so it must run after Startup. Punch and shake offsets are
 * pure functions of progress, which lets a tween be sent to any time in either direction.
 */
#include "engine/tween/TweenChannels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Quat's constructor takes w first, whereas the packed Vec4 keeps w last; the two helpers must
// stay mirror images.
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// `delta` applied `times` times (a whole number of turns for incremental rotation loops).
Quat Power(Quat delta, int times) {
    if (times == 0) return QuatIdentity();
    // q and -q are the same rotation; taking the one with w >= 0 keeps the angle at 180 degrees or
    // less, the shorter way round.
    if (delta.w < 0.f) delta = -delta;
    const float angle = 2.f * std::acos(std::clamp(delta.w, -1.f, 1.f));
    const float s = std::sqrt(std::max(0.f, 1.f - delta.w * delta.w));
    // With almost no rotation the axis is undefined and the division below would blow up.
    if (s < 1e-6f) return QuatIdentity();
    const Vec3 axis(delta.x / s, delta.y / s, delta.z / s);
    return glm::angleAxis(angle * static_cast<float>(times), axis);
}

// Slerps within one loop, then turns the result on by the whole start-to-end rotation once per
// earlier loop. From 0 to 90 degrees about one axis, loop 2 at e = 0.5 gives 45 + 180 = 225
// degrees.
Quat Blend(const Vec4& start, const Vec4& end, float e, int loop) {
    const Quat a = ToQuat(start), b = ToQuat(end);
    const Quat q = glm::normalize(glm::slerp(a, b, e));
    return loop == 0 ? q : glm::normalize(Power(b * glm::inverse(a), loop) * q);
}

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Unit(uint32_t h) {
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}
Vec3 RandomDirection(uint32_t h) {
    const float z = 2.f * Unit(Mix(h ^ 0x9e3779b9u)) - 1.f;
    const float phi = 2.f * PI * Unit(Mix(h ^ 0x85ebca6bu));
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

Transform* TransformOf(const TweenRecord& r) {
    return r.transform.Get();
}

// Bit i of the mask takes axis i from `value`: mask 5 (binary 101) replaces x and z and keeps y.
Vec3 Masked(const Vec3& current, const Vec3& value, uint8_t mask) {
    Vec3 out = current;
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) out[i] = value[i];
    return out;
}

}  // namespace

// With 2 swings, u = 0.25 is the first peak at 0.75 of the punch, and u = 0.75 the opposite one at
// -0.25 times elasticity.
Vec3 TweenChannels::PunchOffset(const Vec3& punch, float u, int swings, float elasticity) {
    u = std::clamp(u, 0.f, 1.f);
    // Half-swings out and back, shrinking to nothing at the end; elasticity scales the swings past
    // the start (0: it only ever leans towards the punch).
    const float s = std::sin(u * static_cast<float>(std::max(1, swings)) * PI);
    return punch * (s * (1.f - u) * (s < 0.f ? elasticity : 1.f));
}

Vec3 TweenChannels::ShakeOffset(const Vec3& strength, float u, int points, float randomness, bool fadeOut,
                                uint32_t seed) {
    u = std::clamp(u, 0.f, 1.f);
    points = std::max(1, points);
    const Vec3 base = RandomDirection(Mix(seed));
    // Point k (1..points) leans alternately along and against a random base direction, turned by
    // up to `randomness` degrees; the shake starts and ends at rest.
    auto pointAt = [&](int k) -> Vec3 {
        if (k <= 0 || k > points) return Vec3(0.f);
        // Each point hashes the seed with its own number, so the same seed gives the same shake at
        // any u and no state is kept between frames.
        const uint32_t h = Mix(seed + 0x632be5abu * static_cast<uint32_t>(k));
        Vec3 axis = glm::cross(base, RandomDirection(h));
        // The cross product vanishes when the random direction is parallel to the base, and again
        // when the base is parallel to y; normalising it would then fail.
        if (SqrMagnitude(axis) < 1e-10f) axis = glm::cross(base, Vec3(0, 1, 0));
        if (SqrMagnitude(axis) < 1e-10f) axis = Vec3(1, 0, 0);
        const float angle = randomness * (2.f * Unit(Mix(h ^ 0x27d4eb2fu)) - 1.f);
        const Vec3 dir = AngleAxis(angle, glm::normalize(axis)) * base * ((k % 2 == 1) ? 1.f : -1.f);
        const float fade = fadeOut ? static_cast<float>(points - k + 1) / static_cast<float>(points) : 1.f;
        return dir * strength * fade;
    };
    const float seg = u * static_cast<float>(points + 1);
    // At u = 1 seg equals points + 1; capping k at points makes f = 1, which lands on the resting
    // end point. With 4 points, u = 0.5 gives seg 2.5, halfway from point 2 to point 3.
    const int k = std::min(static_cast<int>(seg), points);
    const float f = seg - static_cast<float>(k);
    return glm::mix(pointAt(k), pointAt(k + 1), f);
}

void TweenChannels::Startup(TweenRecord& r, bool from) {
    Transform* t = TransformOf(r);
    // The value the target holds now, in the channel's own form.
    Vec4 current(0.f);
    switch (r.channel) {
        case TweenChannel::Position:
            current = Vec4(t->position(), 0.f);
            break;
        case TweenChannel::LocalPosition:
        case TweenChannel::LocalPath:
            current = Vec4(t->localPosition(), 0.f);
            break;
        case TweenChannel::Scale:
        case TweenChannel::PunchScale:
        case TweenChannel::ShakeScale:
            current = Vec4(t->localScale(), 0.f);
            break;
        case TweenChannel::Rotation:
            current =
                r.rotateMode == RotateMode::Fast ? FromQuat(t->rotation()) : Vec4(t->eulerAngles(), 0.f);
            break;
        case TweenChannel::LocalRotation:
        case TweenChannel::PunchRotation:
            current = (r.rotateMode == RotateMode::Fast || r.channel == TweenChannel::PunchRotation)
                          ? FromQuat(t->localRotation())
                          : Vec4(t->localEulerAngles(), 0.f);
            break;
        case TweenChannel::Value:
            current = r.getter ? r.getter() : Vec4(0.f);
            break;
        case TweenChannel::None:
            return;
    }

    switch (r.channel) {
        case TweenChannel::PunchScale:
        case TweenChannel::PunchRotation:
        case TweenChannel::ShakeScale:
            r.start = current;  // r.end holds the punch or the strength
            return;
        case TweenChannel::LocalPath:
            r.start = current;
            // The path begins where the target stands now. This insertion is why Startup may run
            // only once per record: a second run would add another starting point.
            r.path.points().insert(r.path.points().begin(), Vec3(current));
            r.path.Build(r.pathType, r.pathResolution);
            r.change = Vec4(r.path.points().back() - r.path.points().front(), 0.f);
            return;
        default:
            break;
    }

    const bool eulerFast =
        (r.channel == TweenChannel::Rotation || r.channel == TweenChannel::LocalRotation) &&
        r.rotateMode == RotateMode::Fast;
    const bool quat = r.channel == TweenChannel::Value && r.valueKind == TweenValueKind::Quaternion;
    Vec4 given = r.end;
    if (eulerFast) {
        // Given as Euler degrees; offsets add in Euler, then the shortest way is taken.
        const Vec3 currentEuler = QuatToEuler(ToQuat(current));
        given = FromQuat(EulerToQuat(r.relative ? currentEuler + Vec3(given) : Vec3(given)));
    } else if (quat) {
        if (r.relative) given = FromQuat(ToQuat(given) * ToQuat(current));
    } else if (r.relative) {
        given = current + given;
    }
    if (r.channel == TweenChannel::Position || r.channel == TweenChannel::LocalPosition ||
        r.channel == TweenChannel::Scale) {
        // Axes the tween leaves alone keep their current value.
        given = Vec4(Masked(Vec3(current), Vec3(given), r.axisMask), 0.f);
    }
    r.start = from ? given : current;
    r.end = from ? current : given;
    // For quaternions this difference has no meaning as a rotation; Apply blends start and end
    // instead.
    r.change = r.end - r.start;
}

void TweenChannels::Apply(TweenRecord& r, float e, int loop) {
    Transform* t = TransformOf(r);
    const float steps = static_cast<float>(loop);
    switch (r.channel) {
        case TweenChannel::None:
            return;
        case TweenChannel::Position:
        case TweenChannel::LocalPosition:
        case TweenChannel::Scale: {
            // Loop 2 at e = 0.5 with start 10 and change 5 gives 10 + 5 * 2.5 = 22.5; e may leave
            // [0, 1] with overshooting eases.
            const Vec3 v = Vec3(r.start) + Vec3(r.change) * (steps + e);
            // Unmasked axes are read afresh on each write, so another tween can drive them at the
            // same time.
            if (r.channel == TweenChannel::Position)
                t->SetPosition(Masked(t->position(), v, r.axisMask));
            else if (r.channel == TweenChannel::LocalPosition)
                t->SetLocalPosition(Masked(t->localPosition(), v, r.axisMask));
            else
                t->SetLocalScale(Masked(t->localScale(), v, r.axisMask));
            return;
        }
        case TweenChannel::Rotation:
        case TweenChannel::LocalRotation: {
            const Quat q = r.rotateMode == RotateMode::Fast
                               ? Blend(r.start, r.end, e, loop)
                               : EulerToQuat(Vec3(r.start) + Vec3(r.change) * (steps + e));
            if (r.channel == TweenChannel::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
        case TweenChannel::PunchScale:
            t->SetLocalScale(Vec3(r.start) + PunchOffset(Vec3(r.end), e, r.vibrato, r.elasticity));
            return;
        case TweenChannel::PunchRotation:
            // Multiplying on the right applies the punch in the target's own starting frame.
            t->SetLocalRotation(ToQuat(r.start) *
                                EulerToQuat(PunchOffset(Vec3(r.end), e, r.vibrato, r.elasticity)));
            return;
        case TweenChannel::ShakeScale:
            t->SetLocalScale(Vec3(r.start) +
                             ShakeOffset(Vec3(r.end), e, r.vibrato, r.randomness, r.fadeOut, r.seed));
            return;
        case TweenChannel::LocalPath:
            t->SetLocalPosition(r.path.At(e) + Vec3(r.change) * steps);
            return;
        case TweenChannel::Value:
            if (!r.setter) return;
            if (r.valueKind == TweenValueKind::Quaternion)
                r.setter(FromQuat(Blend(r.start, r.end, e, loop)));
            else
                r.setter(r.start + r.change * (steps + e));
            return;
    }
}

}  // namespace engine
