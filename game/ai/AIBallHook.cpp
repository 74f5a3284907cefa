#include "game/ai/AIBallHook.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIBall.h"
#include "game/ai/AIHelper.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/IObstacle.h"

ENGINE_COMPONENT(AIBallHook)

using Vexlo::Tech::PhysicsLayer;

void AIBallHook::Fields(engine::FieldVisitor& f) {
    f("m_Ball", m_Ball);
    f("RB", RB);
    f("ThisCollider", ThisCollider);
    f("m_AttachedFixedJoint", m_AttachedFixedJoint);
    f("m_Pointer", m_Pointer);
    f("DashDistance", DashDistance);
    f("Gravity", Gravity);
    f("Speed", Speed);
    f("m_RaycastRadius", m_RaycastRadius);
    f("m_CanDetectCollision", m_CanDetectCollision);
    f("m_NormalSpeed", m_NormalSpeed);
    f("m_NormalDashDistance", m_NormalDashDistance);
    f("m_FastSpeed", m_FastSpeed);
    f("m_FastDash", m_FastDash);
}

void AIBallHook::ShootAt(const engine::Vec3& direction) {
    EnablePointer();
    m_Shoot = true;
    m_FirstStep = true;
    m_Velocity = direction * DashDistance;
}

void AIBallHook::SetSpeed_Normal() {
    DashDistance = m_NormalDashDistance;
    Speed = m_NormalSpeed;
}

void AIBallHook::SetSpeed_Fast() {
    DashDistance = m_FastDash;
    Speed = m_FastSpeed;
}

void AIBallHook::AssignNormalSpeeds(float normalSpeed, float normalDashDistance) {
    m_NormalSpeed = normalSpeed;
    m_NormalDashDistance = normalDashDistance;
}

void AIBallHook::AssignFastSpeeds(float fastSpeed, float fastDash) {
    m_FastSpeed = fastSpeed;
    m_FastDash = fastDash;
}

void AIBallHook::Update() {
    if (m_Shoot) m_Velocity.y += Gravity * engine::GameTime().deltaTime;
}

void AIBallHook::FixedUpdate() {
    if (!m_Shoot || !RB) return;
    const float dt = engine::GameTime().fixedDeltaTime;
    const engine::Vec3 current = RB->position();
    m_RBPosition = current + m_Velocity * dt * Speed;
    const engine::LayerMask everything;  // every layer
    engine::Physics::OverlapSphere(m_RBPosition, NEXT_POSITION_RADIUS, everything, m_hits);
    // On the first step the hook still sits inside its own ball: the sphere around it would
    // take the ground the ball rests on, and a grounded ball would hook it forever.
    if (m_FirstStep)
        m_hitsAround.clear();
    else
        engine::Physics::OverlapSphere(current, m_RaycastRadius, everything, m_hitsAround);
    m_FirstStep = false;
    for (engine::Collider* c : m_hitsAround)
        if (std::find(m_hits.begin(), m_hits.end(), c) == m_hits.end()) m_hits.push_back(c);
    // Raw pointers are safe here: destruction waits for the end of the frame.
    for (engine::Collider* c : m_hits) {
        if (!m_Shoot) break;
        CheckCollider(*c);
    }
    if (!m_Shoot) return;
    const engine::Vec3 toward = m_RBPosition - current;
    if (glm::dot(toward, toward) > 1e-12f) RB->MoveRotation(engine::LookRotation(toward));
    RB->MovePosition(m_RBPosition);
}

void AIBallHook::Stop() {
    m_Shoot = false;
    m_Velocity = engine::Vec3(0.f);
}

void AIBallHook::Break() {
    Stop();
    if (m_Ball) m_Ball->HookHitHookBreakLayer();
}

void AIBallHook::CheckCollider(engine::Collider& other) {
    if (!m_CanDetectCollision) return;
    engine::GameObject* go = other.gameObject();
    const int layer = go->layer();
    if (layer == PhysicsLayer::HOOK_ATTACH_LAYER) {
        Stop();
        AttachTo(other);
        if (m_Ball) {
            m_Ball->HookHitHookAttachLayer(false, go);
            if (go->CompareTag("Ground")) m_Ball->ReduceLength();
            if (go->CompareTag("ConveyorBelt")) m_Ball->OnAttachToConveyorBelt();
        }
    }
    if (layer == PhysicsLayer::HOOK_BREAK_LAYER) Break();
    // A hook-break surface matches this rule too: the ball restarts its return twice.
    if (layer == PhysicsLayer::HOOK_BREAK_LAYER || layer == PhysicsLayer::BALL_KILL_LAYER) Break();
    if (layer != PhysicsLayer::INTERACTABLE || !m_Ball) return;
    auto* obstacle = go->GetComponent<IObstacle>();
    if (!obstacle) return;
    obstacle->OnHookLatch(*m_Ball);
    if (obstacle->AIHelper)
        if (auto* helper = obstacle->AIHelper->GetComponent<AIHelper>()) m_Ball->OnHookAttachTo(*helper);
    if (obstacle->CanHookLatch()) {
        Stop();
        AttachTo(other);
        m_Ball->HookHitHookAttachLayer(true, go);
    }
    if (obstacle->CanBreakHook()) Break();
    if (obstacle->m_OneTimeUse) obstacle->CloseAIHelper();
}

void AIBallHook::AttachTo(engine::Collider& other) {
    if (ThisCollider) ThisCollider->SetIsTrigger(false);
    if (m_AttachedFixedJoint)
        m_AttachedFixedJoint->SetConnectedBody(other.gameObject()->GetComponent<engine::Rigidbody>());
    if (RB) RB->SetIsKinematic(false);
}

void AIBallHook::DetachHook() {
    if (ThisCollider) ThisCollider->SetIsTrigger(true);
    if (RB) RB->SetIsKinematic(true);
    if (m_AttachedFixedJoint) m_AttachedFixedJoint->SetConnectedBody(nullptr);
}

bool AIBallHook::isPointerShown() const {
    return m_Pointer && m_Pointer->activeSelf();
}

void AIBallHook::EnablePointer() {
    if (m_Pointer) m_Pointer->SetActive(true);
}

void AIBallHook::DisablePointer() {
    if (m_Pointer) m_Pointer->SetActive(false);
}
