#pragma once
// A pad that throws the player's ball: its velocity is zeroed and it gets an impulse along the
// pad's up vector, or, with m_JumpForward, along up plus forward with the push along world z
// (the race's forward axis) cut to two thirds. Any hook that touches it breaks; AI balls are not
// thrown.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class Trampoline : public IObstacle {
public:
    float m_ForwardZDivisor = 1.5f;  // the bounce's forward part is divided by this
    float m_SquashSeconds = 0.3f;  // seconds of the trampoline's squash
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return true; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    void JumpBall(IBall& ball);
    // The jump itself, on the ball's body.
    void JumpBody(engine::Rigidbody& body);
    // Unit-less direction of the impulse (scaled by m_JumpForce).
    engine::Vec3 JumpDirection() const;

    // Plays the pad's "Jump" squash: a punch of its scale.
    engine::Ref<engine::Transform> m_Animator;
    float m_JumpForce = 30.f;
    bool m_JumpForward = true;
    engine::Ref<engine::ParticleSystem> m_JumpVFX;
};
