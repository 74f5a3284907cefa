#pragma once
// Making tweens: moves, rotations, scales, punches, shakes, paths, any value through a getter and a
// setter, delayed calls and sequences; and the global controls (kill or complete by id or target).
// Every factory returns a handle for the fluent settings; a null transform gives an empty handle.
#include <functional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    // World position; the X/Y/Z forms leave the other axes free for other tweens.
    static Tween Move(Transform* t, const Vec3& end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, const Vec3& end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);

    // To Euler degrees: the shortest way, or by the literal Euler difference (Beyond360).
    static Tween Rotate(Transform* t, const Vec3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Vec3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Local scale: per axis, uniform, or one axis.
    static Tween Scale(Transform* t, const Vec3& end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    static Tween ScaleZ(Transform* t, float end, float duration);

    // Springs the local scale (or local Euler rotation) towards `punch` and back to where it was.
    // vibrato: swings per second; elasticity in [0, 1]: how far the swings pass the start.
    static Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    static Tween PunchRotation(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    // Shakes the local scale by up to `strength`, in random directions from the game's generator.
    // randomness: degrees (0..180) each shake may turn away from the last; fadeOut shrinks them.
    static Tween ShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);

    // Local position along a path from where the transform is through `points` (local
    // coordinates), at constant speed. resolution: samples per segment measuring a curve.
    static Tween LocalPath(Transform* t, std::span<const Vec3> points, float duration,
                           PathType type = PathType::Linear, int resolution = 10);

    // Any value through a getter and a setter (colours are Vec4; quaternions take the shortest way).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
    static Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration);

    // Calls `fn` after `delay` seconds of the chosen clock; Kill() the handle to cancel it.
    static Tween DelayedCall(float delay, std::function<void()> fn, UpdateMode mode = UpdateMode::Game);
    static Sequence NewSequence();

    // Kill or complete by id or target; kill never runs callbacks unless `complete`.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillTarget(const void* key, bool complete = false);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(const Object* target);
    static bool IsTweening(const void* key);
    // Tweens and sequences not yet ended (paused ones included).
    static int ActiveCount();
};

}  // namespace engine
