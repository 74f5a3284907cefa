/*
 * Scales the body's velocity back to the limit when a physics step finds it too fast.
 */
#include "game/ball/LimitMaxVelocity.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

ENGINE_COMPONENT(LimitMaxVelocity)

void LimitMaxVelocity::Fields(engine::FieldVisitor& f) {
    f("m_MaxVelocity", m_MaxVelocity);
}

void LimitMaxVelocity::Start() {
    m_RB = GetComponent<engine::Rigidbody>();
    // Squared once here; FixedUpdate compares against this copy.
    m_MaxSqrVelocity = m_MaxVelocity * m_MaxVelocity;
}

void LimitMaxVelocity::FixedUpdate() {
    engine::Rigidbody* rb = m_RB.Get();
    if (!rb) return;
    const engine::Vec3 v = rb->velocity();
    const float sqr = glm::dot(v, v);
    // At a limit of 30, (30, 0, 40) has speed 50 and becomes (18, 0, 24).
    if (sqr > m_MaxSqrVelocity) rb->SetVelocity(v * (m_MaxVelocity / std::sqrt(sqr)));
}
