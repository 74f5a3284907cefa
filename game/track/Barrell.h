#pragma once
// A resting body that starts rolling back down the race (toward -z) once a ball or a hook touches
// it, at a steady speed, and never stops.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

namespace engine {
class Rigidbody;
}

class Barrell : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;
    void FixedUpdate() override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& sourceBall) override;

    bool IsRolling() const { return m_AddForce; }

    engine::Ref<engine::Rigidbody> m_RB;
    float m_Speed = 0.f;  // units per second

private:
    void StartRolling();
    bool m_AddForce = false;
};
