/*
 * Steps a computer ball's hook through the air and turns what it touches into reports to the ball.
 * Each physics step works out the next position, passes the touched colliders one by one to a
 * layer check, and moves on only if none of them ended the flight. A touch can attach the hook,
 * break it or do neither, in which case it flies on. The speed pairs are only stored until one of
 * them is selected for flight.
 */
#include "game/ai/AIBallHook.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIBall.h"
#include "game/ai/AIHelper.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/IObstacle.h"

ENGINE_COMPONENT(AIBallHook)

using Vexlo::Tech::PhysicsLayer;

void AIBallHook::Fields(engine::FieldVisitor& f) {
    f("m_Ball", m_Ball);
    HookFlight::Fields(f);
    f("m_CanDetectCollision", m_CanDetectCollision);
    f("m_NormalSpeed", m_NormalSpeed);
    f("m_NormalDashDistance", m_NormalDashDistance);
    f("m_FastSpeed", m_FastSpeed);
    f("m_FastDash", m_FastDash);
}

void AIBallHook::ShootAt(const engine::Vec3& direction) {
    EnablePointer();
    Launch(direction);
    m_FirstStep = true;
}

// Copies the stored pair into the flight's own values. Numbers assigned later have no effect on
// the flight until this is called again.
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

// The two positions are taken before the touch tests, so the tests and the move that follows use
// the same step.
void AIBallHook::FixedUpdate() {
    if (!m_Shoot || !RB) return;
    const engine::Vec3 current = RB->position();
    const engine::Vec3 next = NextPosition(current);
    const engine::LayerMask everything;  // every layer
    // On the first step the hook still sits inside its own ball: the sphere around it would
    // take the ground the ball rests on, and a grounded ball would hook it forever.
    const bool around = !m_FirstStep;
    m_FirstStep = false;
    // The first touch that ends the flight ends the step: the hook stays where it is.
    for (engine::Collider* c : Touching(current, next, everything, around)) {
        if (!m_Shoot) break;
        CheckCollider(*c);
    }
    if (m_Shoot) MoveOn(current, next);
}

void AIBallHook::Break() {
    Stop();
    if (m_Ball) m_Ball->HookHitHookBreakLayer();
}

// With detection off the hook passes through everything. Layers that match no rule below are
// ignored as well, and the flight goes on.
void AIBallHook::CheckCollider(engine::Collider& other) {
    if (!m_CanDetectCollision) return;
    engine::GameObject* go = other.gameObject();
    const int layer = go->layer();
    if (layer == PhysicsLayer::HOOK_ATTACH_LAYER) {
        Stop();
        AttachTo(other);
        if (m_Ball) {
            // The ball hears of the hold first; the ground and belt calls then act on a ball that
            // already knows it hangs. The false says that this is no obstacle.
            m_Ball->HookHitHookAttachLayer(false, go);
            if (go->CompareTag("Ground")) m_Ball->ReduceLength();
            if (go->CompareTag("ConveyorBelt")) m_Ball->OnAttachToConveyorBelt();
        }
    }
    if (layer == PhysicsLayer::HOOK_BREAK_LAYER) Break();
    // A hook-break surface matches this rule too: the ball restarts its return twice.
    if (layer == PhysicsLayer::HOOK_BREAK_LAYER || layer == PhysicsLayer::BALL_KILL_LAYER) Break();
    // From here on only obstacles count. The obstacle is told of the latch whether or not it holds
    // the hook, and its helper is reported to the ball before the hold itself is.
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
    // Tested apart from the latch, so an obstacle that answers yes to both first attaches the hook
    // and then breaks it.
    if (obstacle->CanBreakHook()) Break();
    if (obstacle->m_OneTimeUse) obstacle->CloseAIHelper();
}
