/*
 * Turns a follow target, a look-at target and an offset into a damped camera pose, once per
 * UpdateCameraState call. The damped position and rotation persist between calls and close part of
 * the remaining gap each time. m_state is rebuilt from them before noise is applied, so noise
 * never feeds back into the damping. Enabling registers the camera with the rig and requests a
 * snap, which the next update consumes.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ENUM(engine::CameraBindingMode, WorldSpace, LockToTarget)
ENGINE_ENUM(engine::CameraAimMode, DoNothing, SameAsFollowTarget, LookAt)

namespace engine {

ENGINE_COMPONENT(VirtualCamera)

float DampFraction(float dampTime, float dt) {
    // Tested before the damping time, so that even an undamped axis stays put when no time passes.
    if (dt <= 0.f) return 0.f;
    if (dampTime <= 0.f) return 1.f;
    // Exponential decay: frame-rate independent, and after dampTime only the residual is left.
    static const float RATE = -std::log(VirtualCamera::DAMPING_RESIDUAL);
    // RATE is about 4.605. With dampTime 1, a step of 0.5 closes 90% of the gap; a second one
    // leaves 0.1 * 0.1 = 1%, the same as a single step of 1.
    return 1.f - std::exp(-RATE * dt / dampTime);
}

void VirtualCamera::Fields(FieldVisitor& f) {
    f("m_Priority", m_Priority);
    f("m_Follow", m_Follow);
    f("m_LookAt", m_LookAt);
    f("m_BindingMode", m_BindingMode);
    f("m_FollowOffset", m_FollowOffset);
    f("m_Damping", m_Damping);
    f("m_AimMode", m_AimMode);
    f("m_AimDamping", m_AimDamping);
    f("m_FieldOfView", m_FieldOfView);
}

void VirtualCamera::OnEnable() {
    // A camera coming back must not glide in from where it was switched off.
    m_snap = true;
    if (CameraRig* rig = CameraRig::Find()) rig->Register(this);
}

void VirtualCamera::OnDisable() {
    if (CameraRig* rig = CameraRig::Find()) rig->Unregister(this);
}

bool VirtualCamera::isLive() const {
    CameraRig* rig = CameraRig::Find();
    return rig && rig->liveCamera() == this;
}

void VirtualCamera::OnTargetObjectWarped(Transform* target, const Vec3& delta) {
    // A target that moved by delta without turning moves the desired position by the same delta,
    // so the gap still to be damped is unchanged.
    if (target && target == m_Follow.Get()) m_dampedPosition += delta;
}

Vec3 VirtualCamera::DesiredPosition() const {
    Transform* target = m_Follow.Get();
    if (!target) return transform()->position();
    if (m_BindingMode == CameraBindingMode::LockToTarget)
        return target->position() + target->rotation() * m_FollowOffset;
    return target->position() + m_FollowOffset;
}

// Takes the position as a parameter because the aim must start from the damped position, not the
// desired one.
Quat VirtualCamera::DesiredRotation(const Vec3& position) const {
    switch (m_AimMode) {
        case CameraAimMode::SameAsFollowTarget:
            if (Transform* target = m_Follow.Get()) return target->rotation();
            break;
        case CameraAimMode::LookAt:
            if (Transform* target = m_LookAt.Get()) {
                const Vec3 to = target->position() - position;
                // Within 0.0001 units of the target there is no usable direction, so the camera's
                // own rotation is used instead.
                if (SqrMagnitude(to) > 1e-8f) return LookRotation(to);
            }
            break;
        case CameraAimMode::DoNothing:
            break;
    }
    return transform()->rotation();
}

void VirtualCamera::UpdateCameraState(float dt) {
    const Vec3 desired = DesiredPosition();
    if (m_snap || !m_Follow) {
        m_dampedPosition = desired;
    } else {
        // Damp each axis in the binding's frame, so "lag behind along the track" can differ
        // from "lag sideways".
        const Quat frame =
            m_BindingMode == CameraBindingMode::LockToTarget ? m_Follow->rotation() : QuatIdentity();
        // The inverse turns the world-space gap into the binding's axes, where m_Damping applies
        // per component; multiplying by frame below turns the step back into world space.
        const Vec3 gap = glm::inverse(frame) * (desired - m_dampedPosition);
        Vec3 moved;
        for (int i = 0; i < 3; ++i) moved[i] = gap[i] * DampFraction(m_Damping[i], dt);
        m_dampedPosition += frame * moved;
    }
    const Quat aim = DesiredRotation(m_dampedPosition);
    // With DoNothing the aim is the transform's own rotation, so a turn made by game code shows at
    // once.
    if (m_snap || m_AimMode == CameraAimMode::DoNothing) {
        m_dampedRotation = aim;
    } else {
        m_dampedRotation = glm::normalize(glm::slerp(m_dampedRotation, aim, DampFraction(m_AimDamping, dt)));
    }
    // Cleared only after both position and rotation have read it; clearing it earlier would let
    // the rotation glide in.
    m_snap = false;

    // The object carries the camera's pose, so game code reading its transform sees the view.
    if (m_Follow) transform()->SetPosition(m_dampedPosition);
    if (m_AimMode != CameraAimMode::DoNothing) transform()->SetRotation(m_dampedRotation);

    m_state = {m_dampedPosition, m_dampedRotation, m_FieldOfView};
    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->isActiveAndEnabled())
        noise->Apply(m_state, dt);
}

}  // namespace engine
