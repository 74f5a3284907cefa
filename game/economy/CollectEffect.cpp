/*
 * Throws its object to a random offset, then sends it toward a target at growing speed. Collect
 * starts the first move as a tween, and its completion switches the state and sets the starting
 * speed. Update does nothing until that switch, so the tween and the chase do not both write the
 * position.
 */
#include "game/economy/CollectEffect.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(CollectEffect)

void CollectEffect::Fields(engine::FieldVisitor& f) {
    f("m_RandomPosExtentsMin", m_RandomPosExtentsMin);
    f("m_RandomPosExtentsMax", m_RandomPosExtentsMax);
    f("m_Effect1TweenTime", m_Effect1TweenTime);
    f("m_Acceleration", m_Acceleration);
    f("m_MoveSpeed", m_MoveSpeed);
    f("m_Target", m_Target);
    f("m_DisableGameObjectAfter", m_DisableGameObjectAfter);
}

void CollectEffect::SetTarget(engine::Transform* target) {
    m_Target = target;
}

void CollectEffect::Collect() {
    m_CurrentState = State::Dispurse;
    engine::Random& rng = engine::Runtime::Get().random();
    const engine::Vec3 offset(rng.Range(m_RandomPosExtentsMin.x, m_RandomPosExtentsMax.x),
                              rng.Range(m_RandomPosExtentsMin.y, m_RandomPosExtentsMax.y),
                              rng.Range(m_RandomPosExtentsMin.z, m_RandomPosExtentsMax.z));
    // The object may be gone before the tween completes, so the callback checks this Ref first.
    engine::Ref<CollectEffect> self(this);
    engine::Tweens::Move(transform(), transform()->position() + offset, m_Effect1TweenTime)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (CollectEffect* e = self.Get()) {
                e->m_CurrentState = State::MoveTowardsTarget;
                e->m_CurrentSpeed = e->m_MoveSpeed;
            }
        });
}

void CollectEffect::Update() {
    if (m_CurrentState != State::MoveTowardsTarget) return;
    engine::Transform* target = m_Target.Get();
    // Without a target the object waits in place and gains no speed.
    if (!target) return;
    const float dt = engine::GameTime().deltaTime;
    // At speed 5 with acceleration 10 and a 0.02 s frame, the speed becomes 5.2 and the step
    // 0.104.
    m_CurrentSpeed += m_Acceleration * dt;
    const engine::Vec3 pos = transform()->position();
    const engine::Vec3 to = target->position() - pos;
    const float dist = glm::length(to);
    const float step = m_CurrentSpeed * dt;
    // A step of 0.5 over a distance of 0.3 would overshoot, so the object lands on the target
    // instead. The test for zero distance keeps the division valid.
    transform()->SetPosition(dist <= step || dist <= 0.f ? target->position() : pos + to * (step / dist));
    // Measured after the move, so an arrival is noticed in the same frame. With
    // m_DisableGameObjectAfter off, the object stays active and keeps following the target.
    const engine::Vec3 left = target->position() - transform()->position();
    if (glm::dot(left, left) < ARRIVED_SQR_DISTANCE && m_DisableGameObjectAfter)
        gameObject()->SetActive(false);
}
