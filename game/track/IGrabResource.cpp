/*
 * Takes a pickup from idle spin through a tweened rise to a chase in the physics step.
 * StartCollection stores the ball and starts the rise; when the rise completes, its callback sets
 * m_CollectionEnabled, which hands the movement from the tween to FixedUpdate, and stops the spin
 * done in Update. FixedUpdate then follows the ball until it is close enough to report and destroy
 * the object.
 */
#include "game/track/IGrabResource.h"
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/track/IBall.h"

void IGrabResource::Fields(engine::FieldVisitor& f) {
    f("RB", RB);
    f("m_ThisCollider", m_ThisCollider);
    f("ResourceKey", ResourceKey);
    f("Display", Display);
    f("DisplayRotationSpeed", DisplayRotationSpeed);
    f("m_SpeedIncrement", m_SpeedIncrement);
    f("m_SpeedMinMax", m_SpeedMinMax);
    f("m_ShouldRotateDisplay", m_ShouldRotateDisplay);
    f("m_RiseHeight", m_RiseHeight, 0.f, 1e6f);
    f("m_RiseSeconds", m_RiseSeconds, 0.f, 1e6f);
    f("m_GrabSpinFactor", m_GrabSpinFactor, 0.f, 1e6f);
}

void IGrabResource::Start() {
    // The working speed is a copy, so a grab can multiply it (20 becomes 200 degrees per second)
    // while the content value stays as it was.
    m_CurrentRotationSpeed = DisplayRotationSpeed;
    if (engine::GameObject* display = Display.Get()) m_DisplayScale = display->transform()->localScale();
}

void IGrabResource::Update() {
    if (!m_ShouldRotateDisplay) return;
    if (engine::GameObject* display = Display.Get())
        display->transform()->Rotate(
            engine::Vec3(0.f, m_CurrentRotationSpeed * engine::GameTime().deltaTime, 0.f));
}

void IGrabResource::StartCollection(IBall& ball) {
    if (m_StartedCollection) return;
    if (engine::Collider* c = m_ThisCollider.Get()) c->SetEnabled(false);
    m_GrabbingBall = &ball;
    ball.CoinConsumeInitiate();
    m_StartedCollection = true;
    m_CurrentSpeed = m_SpeedMinMax.x;
    m_CurrentRotationSpeed *= m_GrabSpinFactor;
    engine::Transform* t = transform();
    engine::Tweens::MoveY(t, t->position().y + m_RiseHeight, m_RiseSeconds).OnComplete([this] {
        m_CollectionEnabled = true;
        m_ShouldRotateDisplay = false;
    });
}

void IGrabResource::FixedUpdate() {
    if (!m_CollectionEnabled) return;
    IBall* ball = m_GrabbingBall.Get();
    engine::Transform* target = ball ? ball->SelfTransform() : nullptr;
    if (!target) return;
    const float dt = engine::GameTime().deltaTime;
    // Speed grows before the move and is capped: from 200 at 100 per second it reaches 500 after
    // three seconds.
    m_CurrentSpeed = std::min(m_CurrentSpeed + m_SpeedIncrement * dt, m_SpeedMinMax.y);
    const engine::Vec3 goal = target->position();
    transform()->SetPosition(engine::MoveTowards(transform()->position(), goal, m_CurrentSpeed * dt));
    if (engine::GameObject* display = Display.Get()) {
        engine::Transform* d = display->transform();
        // The shrink aims at a tenth of the scale stored in Start, not of the current one, which
        // would keep the goal moving.
        d->SetLocalScale(engine::MoveTowards(d->localScale(), m_DisplayScale * 0.1f, dt));
    }
    // The gap is measured after the move, and squared to spare a root; the limit of 1 means within
    // one unit.
    const engine::Vec3 gap = goal - transform()->position();
    if (glm::dot(gap, gap) < ARRIVE_DISTANCE_SQR) {
        // Cleared first, so another physics step before the object is gone cannot report the
        // arrival twice.
        m_CollectionEnabled = false;
        ball->ConsumeCoin();
        engine::Destroy(gameObject());
    }
}
