/*
 * Throws a ball's body by replacing its velocity with one impulse. OnBallHit passes through
 * JumpBall, which ignores a ball without a body, to JumpBody, which plays the effects and applies
 * JumpDirection times m_JumpForce.
 */
#include "game/track/Trampoline.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(Trampoline)

void Trampoline::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_Animator", m_Animator);
    f("m_JumpForce", m_JumpForce);
    f("m_JumpForward", m_JumpForward);
    f("m_JumpVFX", m_JumpVFX);
    f("m_ForwardZDivisor", m_ForwardZDivisor, 0.01f, 1e6f);
    f("m_SquashSeconds", m_SquashSeconds, 0.f, 1e6f);
}

void Trampoline::OnBallHit(IBall& ball) {
    JumpBall(ball);
}

void Trampoline::JumpBall(IBall& ball) {
    if (engine::Rigidbody* body = ball.Body()) JumpBody(*body);
}

engine::Vec3 Trampoline::JumpDirection() const {
    engine::Vec3 direction = transform()->up();
    if (m_JumpForward) {
        direction += transform()->forward();
        // A level pad facing world z gives (0, 1, 1), which becomes about (0, 1, 0.67) with the
        // default 1.5; at force 30 the impulse is (0, 30, 20).
        direction.z /= m_ForwardZDivisor;
    }
    return direction;
}

void Trampoline::JumpBody(engine::Rigidbody& body) {
    if (engine::ParticleSystem* vfx = m_JumpVFX.Get()) vfx->Play();
    if (engine::Transform* pad = m_Animator.Get()) {
        // A punch still running is ended first, so that two quick hits do not stack squashes on
        // one scale.
        engine::Tweens::KillTarget(pad, true);
        engine::Tweens::PunchScale(pad, engine::Vec3(0.2f, -0.3f, 0.2f), m_SquashSeconds, 6, 0.5f);
    }
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::TrampolineJump);
    // Without this reset the incoming velocity would add to the impulse and make the bounce vary.
    body.SetVelocity(engine::Vec3(0.f));
    body.AddForce(JumpDirection() * m_JumpForce, engine::ForceMode::Impulse);
}
