/*
 * Builds tweens by taking a fresh record from the TweenManager, filling in its channel, end value
 * and options, and returning the handle. Transform tweens go through TransformTween, getter and
 * setter tweens through Value, which carries every value type in a Vec4. Nothing moves here: the
 * factories only store settings, and the manager captures start values and advances the record
 * later, so callers can still adjust the handle first. The kill and query calls at the end pass
 * straight to the manager, which even a query creates if the runtime has none yet.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Bits match TweenRecord::axisMask, so masks combine by adding: X and Z together are 1 + 4 = 5.
constexpr uint8_t AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 4, AXIS_ALL = 7;

// A tween on a transform: the transform is its target, and its loss ends the tween quietly.
TweenRecord* TransformTween(Tween& out, Transform* t, TweenChannel channel, const Vec3& end, float duration,
                            uint8_t mask = AXIS_ALL) {
    // On null, out keeps its default handle and no record is taken from the pool. Callers must
    // test the returned pointer before setting further options.
    if (!t) {
        Log::Warn("Tweens: a transform tween was given no transform");
        return nullptr;
    }
    TweenManager& m = TweenManager::Get();
    out = m.Create(channel, duration);
    TweenRecord* r = m.Resolve(out);
    r->transform.Reset(t);
    r->hasTransform = true;
    r->target.Reset(t);
    r->hasTarget = true;
    // The cast goes through Object* first, so the key is the address of the Object part, which can
    // differ from the Transform's own address when a class has several bases.
    r->targetKey = static_cast<const void*>(static_cast<Object*>(t));
    r->end = Vec4(end, 0.f);
    r->axisMask = mask;
    return r;
}

// The record pointer can be ignored here because there are no more options to set; a null
// transform still returns the default handle.
Tween Simple(Transform* t, TweenChannel channel, const Vec3& end, float duration, uint8_t mask = AXIS_ALL) {
    Tween out;
    TransformTween(out, t, channel, end, duration, mask);
    return out;
}

Tween Rotation(Transform* t, TweenChannel channel, const Vec3& end, float duration, RotateMode mode) {
    Tween out;
    if (TweenRecord* r = TransformTween(out, t, channel, end, duration)) r->rotateMode = mode;
    return out;
}

// The punch vector travels in the record's end field, as an offset and not a destination.
Tween Punch(Transform* t, TweenChannel channel, const Vec3& punch, float duration, int vibrato,
            float elasticity) {
    Tween out;
    if (TweenRecord* r = TransformTween(out, t, channel, punch, duration)) {
        // vibrato is a rate per second, turned into a count for the whole tween. A rate of 10 over
        // 0.5 seconds gives 5; over 0.05 seconds it truncates to 0 and is raised to 1.
        r->vibrato = std::max(1, static_cast<int>(static_cast<float>(vibrato) * r->duration));
        r->elasticity = std::clamp(elasticity, 0.f, 1.f);
    }
    return out;
}

// Attaches no target, unlike TransformTween, so nothing here ends the tween when an object used by
// the getter or setter goes away. Whatever they capture must stay valid while the tween lives.
Tween Value(TweenValueKind kind, std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
            const Vec4& end, float duration) {
    TweenManager& m = TweenManager::Get();
    Tween out = m.Create(TweenChannel::Value, duration);
    TweenRecord* r = m.Resolve(out);
    r->valueKind = kind;
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->end = end;
    return out;
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vec3& end, float duration) {
    return Simple(t, TweenChannel::Position, end, duration);
}
// The zeros in the single-axis variants are only fillers: the mask keeps the tween from writing
// those components, so y and z stay free for other tweens or code.
Tween Tweens::MoveX(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Position, Vec3(end, 0, 0), duration, AXIS_X);
}
Tween Tweens::MoveY(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Position, Vec3(0, end, 0), duration, AXIS_Y);
}
Tween Tweens::MoveZ(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Position, Vec3(0, 0, end), duration, AXIS_Z);
}
Tween Tweens::LocalMove(Transform* t, const Vec3& end, float duration) {
    return Simple(t, TweenChannel::LocalPosition, end, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::LocalPosition, Vec3(end, 0, 0), duration, AXIS_X);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::LocalPosition, Vec3(0, end, 0), duration, AXIS_Y);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::LocalPosition, Vec3(0, 0, end), duration, AXIS_Z);
}

// The end is in Euler degrees. From yaw 0 to 350, Fast turns 10 degrees backwards, while Beyond360
// turns the full 350 forwards.
Tween Tweens::Rotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode) {
    return Rotation(t, TweenChannel::Rotation, endEuler, duration, mode);
}
Tween Tweens::LocalRotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode) {
    return Rotation(t, TweenChannel::LocalRotation, endEuler, duration, mode);
}

Tween Tweens::Scale(Transform* t, const Vec3& end, float duration) {
    return Simple(t, TweenChannel::Scale, end, duration);
}
Tween Tweens::Scale(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Scale, Vec3(end), duration);
}
Tween Tweens::ScaleX(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Scale, Vec3(end, 0, 0), duration, AXIS_X);
}
Tween Tweens::ScaleY(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Scale, Vec3(0, end, 0), duration, AXIS_Y);
}
Tween Tweens::ScaleZ(Transform* t, float end, float duration) {
    return Simple(t, TweenChannel::Scale, Vec3(0, 0, end), duration, AXIS_Z);
}

Tween Tweens::PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenChannel::PunchScale, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenChannel::PunchRotation, punch, duration, vibrato, elasticity);
}

Tween Tweens::ShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
    Tween out;
    if (TweenRecord* r = TransformTween(out, t, TweenChannel::ShakeScale, strength, duration)) {
        // At least two shakes, so even a short, slow shake goes both ways.
        r->vibrato = std::max(2, static_cast<int>(static_cast<float>(vibrato) * r->duration));
        r->randomness = std::clamp(randomness, 0.f, 180.f);
        r->fadeOut = fadeOut;
        // Stored in the record so the shake has its own fixed seed. It is drawn only once a record
        // exists, so a null transform takes no number from the runtime's generator.
        r->seed = Runtime::Get().random().NextU32();
    }
    return out;
}
Tween Tweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::LocalPath(Transform* t, std::span<const Vec3> points, float duration, PathType type,
                        int resolution) {
    Tween out;
    // The end value is a zero filler, since the destination is the last of the stored points.
    if (TweenRecord* r = TransformTween(out, t, TweenChannel::LocalPath, Vec3(0.f), duration)) {
        auto& stored = r->path.points();
        stored.reserve(points.size() + 1);  // the start is put in front when the tween starts
        // assign keeps the capacity reserved above, so the later insert at the front needs no new
        // allocation.
        stored.assign(points.begin(), points.end());
        r->pathType = type;
        // At least one sample per segment, the same floor that TweenPath::Build applies.
        r->pathResolution = std::max(1, resolution);
    }
    return out;
}

// In each To overload, an empty getter reads as zero, or as identity for a quaternion, and an
// empty setter is skipped, where calling an empty std::function would throw. Components the type
// lacks are padded with zero going in and dropped coming out.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return Value(
        TweenValueKind::Vector, [g = std::move(getter)] { return Vec4(g ? g() : 0.f, 0, 0, 0); },
        [s = std::move(setter)](const Vec4& v) {
            if (s) s(v.x);
        },
        Vec4(end, 0, 0, 0), duration);
}
Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return Value(
        TweenValueKind::Vector, [g = std::move(getter)] { return g ? Vec4(g(), 0, 0) : Vec4(0.f); },
        [s = std::move(setter)](const Vec4& v) {
            if (s) s(Vec2(v));
        },
        Vec4(end, 0, 0), duration);
}
Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return Value(
        TweenValueKind::Vector, [g = std::move(getter)] { return g ? Vec4(g(), 0) : Vec4(0.f); },
        [s = std::move(setter)](const Vec4& v) {
            if (s) s(Vec3(v));
        },
        Vec4(end, 0), duration);
}
Tween Tweens::To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration) {
    return Value(
        TweenValueKind::Vector, [g = std::move(getter)] { return g ? g() : Vec4(0.f); },
        [s = std::move(setter)](const Vec4& v) {
            if (s) s(v);
        },
        end, duration);
}
Tween Tweens::To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration) {
    return Value(
        TweenValueKind::Quaternion,
        [g = std::move(getter)] {
            // The fallback is identity and not a zero vector, because four zeros are not a
            // rotation.
            const Quat q = g ? g() : QuatIdentity();
            return Vec4(q.x, q.y, q.z, q.w);
        },
        [s = std::move(setter)](const Vec4& v) {
            // The Quat constructor takes w first, while the record stores x, y, z, w; the order
            // must be swapped here and in the getter together.
            if (s) s(Quat(v.w, v.x, v.y, v.z));
        },
        Vec4(end.x, end.y, end.z, end.w), duration);
}

// The whole wait is the delay: the tween itself has zero length and drives nothing, so it
// completes once the delay has run out, and completion calls fn. A delay of 2 calls it after 2
// seconds on the clock chosen by mode.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, UpdateMode mode) {
    Tween out = TweenManager::Get().Create(TweenChannel::None, 0.f);
    out.SetDelay(delay).SetUpdate(mode).OnComplete(std::move(fn));
    return out;
}

Sequence Tweens::NewSequence() {
    return TweenManager::Get().CreateSequence();
}

int Tweens::Kill(std::string_view id, bool complete) {
    return TweenManager::Get().Kill(id, complete);
}
int Tweens::Kill(int id, bool complete) {
    return TweenManager::Get().Kill(id, complete);
}
int Tweens::KillTarget(const Object* target, bool complete) {
    return TweenManager::Get().KillTarget(target, complete);
}
// Takes keys that are not an Object. A pointer to a class that is only forward declared also lands
// here, as the compiler cannot see its Object base, so include the class header to reach the
// overload above.
int Tweens::KillTarget(const void* key, bool complete) {
    return TweenManager::Get().KillTarget(key, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}
int Tweens::CompleteAll() {
    return TweenManager::Get().CompleteAll();
}
bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Get().IsTweening(target);
}
bool Tweens::IsTweening(const void* key) {
    return TweenManager::Get().IsTweening(key);
}
int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}

}  // namespace engine
