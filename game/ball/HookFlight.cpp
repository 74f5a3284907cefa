/*
 * Holds the flight and the weld that hooks share. Launch sets the velocity and Update bends it
 * each frame; NextPosition, Touching and MoveOn are the parts of one physics step, for a derived
 * hook to call. AttachTo and DetachHook switch the body between welded and resting, and leave the
 * flight flag to Launch and Stop.
 */
#include "game/ball/HookFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void HookFlight::Fields(engine::FieldVisitor& f) {
    f("RB", RB);
    f("ThisCollider", ThisCollider);
    f("m_AttachedFixedJoint", m_AttachedFixedJoint);
    f("m_Pointer", m_Pointer);
    f("DashDistance", DashDistance);
    f("Gravity", Gravity);
    f("Speed", Speed);
    f("m_RaycastRadius", m_RaycastRadius);
}

void HookFlight::Update() {
    // The sign of Gravity decides the bend: negative pulls the hook down, positive lifts it.
    if (m_Shoot) m_Velocity.y += Gravity * engine::GameTime().deltaTime;
}

void HookFlight::Launch(const engine::Vec3& direction) {
    m_Velocity = direction * DashDistance;
    m_Shoot = true;
}

void HookFlight::Stop() {
    m_Shoot = false;
    m_Velocity = engine::Vec3(0.f);
}

engine::Vec3 HookFlight::NextPosition(const engine::Vec3& current) const {
    // With a direction of length 1, DashDistance 10, Speed 10 and a 0.02 s step, the hook moves 2
    // units.
    return current + m_Velocity * engine::GameTime().fixedDeltaTime * Speed;
}

const std::vector<engine::Collider*>& HookFlight::Touching(const engine::Vec3& current,
                                                           const engine::Vec3& next,
                                                           const engine::LayerMask& mask, bool around) {
    engine::Physics::OverlapSphere(next, NEXT_POSITION_RADIUS, mask, m_hits);
    if (!around) return m_hits;
    engine::Physics::OverlapSphere(current, m_RaycastRadius, mask, m_hitsAround);
    // A collider inside both spheres is added once; those around the next position come first. The
    // result is a member buffer, so the next call overwrites it.
    for (engine::Collider* c : m_hitsAround)
        if (std::find(m_hits.begin(), m_hits.end(), c) == m_hits.end()) m_hits.push_back(c);
    return m_hits;
}

void HookFlight::MoveOn(const engine::Vec3& current, const engine::Vec3& next) {
    const engine::Vec3 toward = next - current;
    // A step shorter than a millionth of a unit has no usable direction, so the hook keeps its
    // facing.
    if (glm::dot(toward, toward) > 1e-12f) RB->MoveRotation(engine::LookRotation(toward));
    RB->MovePosition(next);
}

void HookFlight::AttachTo(engine::Collider& other) {
    if (ThisCollider) ThisCollider->SetIsTrigger(false);
    // The partner is set while the body is still kinematic, so the hook is never loose in between.
    // DetachHook goes the other way: kinematic first, then the joint lets go.
    if (m_AttachedFixedJoint)
        m_AttachedFixedJoint->SetConnectedBody(other.gameObject()->GetComponent<engine::Rigidbody>());
    if (RB) RB->SetIsKinematic(false);
}

void HookFlight::DetachHook() {
    if (ThisCollider) ThisCollider->SetIsTrigger(true);
    if (RB) RB->SetIsKinematic(true);
    if (m_AttachedFixedJoint) m_AttachedFixedJoint->SetConnectedBody(nullptr);
}

bool HookFlight::isPointerShown() const {
    return m_Pointer && m_Pointer->activeSelf();
}

void HookFlight::EnablePointer() {
    if (m_Pointer) m_Pointer->SetActive(true);
}

void HookFlight::DisablePointer() {
    if (m_Pointer) m_Pointer->SetActive(false);
}
