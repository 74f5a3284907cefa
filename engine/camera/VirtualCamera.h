#pragma once
// A candidate view for the camera rig: follows a target at an offset with per-axis damping, aims
// (keep its own rotation, copy the follow target's, or look at a target) and has a field of view.
// It takes part while its object is active and it is enabled; the rig shows the one of highest
// priority, ties going to the most recently activated.
#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// The space the follow offset and the damping axes live in.
enum class CameraBindingMode { WorldSpace, LockToTarget };
enum class CameraAimMode { DoNothing, SameAsFollowTarget, LookAt };

class VirtualCamera : public Component {
public:
    // Damping times are the seconds a camera needs to close 99% of a gap.
    static constexpr float DAMPING_RESIDUAL = 0.01f;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    int priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    Transform* follow() const { return m_Follow.Get(); }
    void SetFollow(Transform* target) { m_Follow = target; }
    Transform* lookAt() const { return m_LookAt.Get(); }
    void SetLookAt(Transform* target) { m_LookAt = target; }
    CameraBindingMode bindingMode() const { return m_BindingMode; }
    void SetBindingMode(CameraBindingMode mode) { m_BindingMode = mode; }
    const Vec3& followOffset() const { return m_FollowOffset; }
    void SetFollowOffset(const Vec3& offset) { m_FollowOffset = offset; }
    const Vec3& damping() const { return m_Damping; }
    void SetDamping(const Vec3& seconds) { m_Damping = seconds; }
    CameraAimMode aimMode() const { return m_AimMode; }
    void SetAimMode(CameraAimMode mode) { m_AimMode = mode; }
    float aimDamping() const { return m_AimDamping; }
    void SetAimDamping(float seconds) { m_AimDamping = seconds; }
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }

    // The target jumped by delta (teleport, respawn): move the damped pose with it so the view
    // neither lags behind nor swings across the gap.
    void OnTargetObjectWarped(Transform* target, const Vec3& delta);
    // Forget the damping history: the next update puts the camera straight on its target.
    void SnapToTarget() { m_snap = true; }

    // Advances the damped pose by dt seconds and applies noise (the rig calls it each frame).
    void UpdateCameraState(float dt);
    // The pose with noise, as last computed.
    const CameraState& state() const { return m_state; }
    // True while the rig shows this camera (or blends toward it).
    bool isLive() const;

    // Activation order, set by the rig; larger is more recent.
    uint64_t activationStamp() const { return m_activationStamp; }
    void SetActivationStamp(uint64_t stamp) { m_activationStamp = stamp; }

private:
    Vec3 DesiredPosition() const;
    Quat DesiredRotation(const Vec3& position) const;

    int m_Priority = 10;
    Ref<Transform> m_Follow;
    Ref<Transform> m_LookAt;
    CameraBindingMode m_BindingMode = CameraBindingMode::WorldSpace;
    Vec3 m_FollowOffset{0.f, 0.f, -10.f};
    Vec3 m_Damping{1.f, 1.f, 1.f};
    CameraAimMode m_AimMode = CameraAimMode::DoNothing;
    float m_AimDamping = 0.f;
    float m_FieldOfView = 60.f;

    Vec3 m_dampedPosition{0.f};
    Quat m_dampedRotation = QuatIdentity();
    CameraState m_state;
    bool m_snap = true;
    uint64_t m_activationStamp = 0;
};

// The share of `amount` a damped value closes in dt seconds with the given damping time.
float DampFraction(float dampTime, float dt);

}  // namespace engine
