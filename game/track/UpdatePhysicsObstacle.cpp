/*
 * Releases a kinematic body to physics on a configured contact. A ball hit or a hook latch, each
 * behind its own switch, goes through WakeWithChain and frees the chained bodies too; a collision
 * with a listed collider frees m_RBToUpdate alone. Both paths act only while that body is
 * kinematic, so its state decides whether a wake still happens.
 */
#include "game/track/UpdatePhysicsObstacle.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/ObstacleLog.h"

ENGINE_COMPONENT(UpdatePhysicsObstacle)

void UpdatePhysicsObstacle::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_RBToUpdate", m_RBToUpdate);
    f("m_ShouldBreakHook", m_ShouldBreakHook);
    f("m_ShouldAttachHook", m_ShouldAttachHook);
    f("m_ShouldMakeNonKinematicOnLatch", m_ShouldMakeNonKinematicOnLatch);
    f("m_ShouldMakeNonKinematicOnBallHit", m_ShouldMakeNonKinematicOnBallHit);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
    f("m_ChainedRigidBodies", m_ChainedRigidBodies);
    f("m_MakeNonKinematicOnContactWith", m_MakeNonKinematicOnContactWith);
}

void UpdatePhysicsObstacle::Awake() {
    // The set is filled here from the list for quick lookup in OnCollisionEnter. Empty references
    // are left out, and later changes to the list do not reach the set.
    for (const auto& c : m_MakeNonKinematicOnContactWith)
        if (c) m_MakeNonKinematicOnContactWithSet.insert(c.Get());
}

void UpdatePhysicsObstacle::OnBallHit(IBall&) {
    if (m_ShouldMakeNonKinematicOnBallHit) WakeWithChain();
}

void UpdatePhysicsObstacle::OnHookLatch(IBall&) {
    if (m_ShouldMakeNonKinematicOnLatch) WakeWithChain();
}

void UpdatePhysicsObstacle::WakeWithChain() {
    engine::Rigidbody* rb = m_RBToUpdate.Get();
    // The main body's state guards the whole chain: once it is awake, by either path, the chained
    // bodies are not touched here.
    if (!rb || !rb->isKinematic()) return;
    rb->SetIsKinematic(false);
    for (const auto& chained : m_ChainedRigidBodies)
        if (engine::Rigidbody* body = chained.Get()) body->SetIsKinematic(false);
    ObstacleLog::Write(*gameObject(), "wake");
}

// A chosen collider (a falling neighbour, a swinging weight) wakes the body alone.
void UpdatePhysicsObstacle::OnCollisionEnter(const engine::Collision& collision) {
    if (m_MakeNonKinematicOnContactWithSet.empty() ||
        !m_MakeNonKinematicOnContactWithSet.count(collision.collider))
        return;
    engine::Rigidbody* rb = m_RBToUpdate.Get();
    if (!rb || !rb->isKinematic()) return;
    rb->SetIsKinematic(false);
    ObstacleLog::Write(*gameObject(), "wake");
}
