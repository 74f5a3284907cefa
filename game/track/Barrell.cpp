/*
 * Contact only frees the body and raises a flag; the movement itself happens in FixedUpdate, one
 * step at a time.
 */
#include "game/track/Barrell.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/ObstacleLog.h"

ENGINE_COMPONENT(Barrell)

void Barrell::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_RB", m_RB);
    f("m_Speed", m_Speed);
}

void Barrell::OnBallHit(IBall&) {
    StartRolling();
}

void Barrell::OnHookLatch(IBall&) {
    StartRolling();
}

void Barrell::StartRolling() {
    engine::Rigidbody* rb = m_RB.Get();
    // Without a body the flag stays down, so IsRolling keeps answering false.
    if (!rb) return;
    rb->SetIsKinematic(false);
    if (!m_AddForce) ObstacleLog::Write(*gameObject(), "wake");
    m_AddForce = true;
}

void Barrell::FixedUpdate() {
    engine::Rigidbody* rb = m_RB.Get();
    if (!m_AddForce || !rb) return;
    const float dt = engine::GameTime().fixedDeltaTime;
    // Scaled by the step length: speed 5 with a 0.02 s step moves 0.1 toward -z.
    rb->MovePosition(rb->position() - engine::Vec3(0.f, 0.f, 1.f) * m_Speed * dt);
}
