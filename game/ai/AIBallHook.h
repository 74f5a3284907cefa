#pragma once
// The hook of a computer ball. It flies like the player's hook, on the hooks' shared kinematic
// path, but tests every layer (where it goes from its very first step), passes through slides
// and bonus platforms, and makes no sound, particle or haptic. Its speeds come in two pairs:
// normal for the blind shots, fast for shots aimed at an obstacle.
#include "engine/core/Math.h"
#include "game/ball/HookFlight.h"

namespace engine {
class Collider;
}  // namespace engine

class AIBall;

class AIBallHook : public HookFlight {
public:
    void Fields(engine::FieldVisitor& f) override;
    void FixedUpdate() override;

    void ShootAt(const engine::Vec3& direction);
    void SetSpeed_Normal();
    void SetSpeed_Fast();
    void AssignNormalSpeeds(float normalSpeed, float normalDashDistance);
    void AssignFastSpeeds(float fastSpeed, float fastDash);
    void EnableCollision() { m_CanDetectCollision = true; }
    void DisableCollision() { m_CanDetectCollision = false; }
    // Handles one collider the hook touched, by its layer.
    void CheckCollider(engine::Collider& other);

    engine::Ref<AIBall> m_Ball;
    bool m_CanDetectCollision = true;
    float m_NormalSpeed = 0.f;
    float m_NormalDashDistance = 0.f;
    float m_FastSpeed = 0.f;
    float m_FastDash = 0.f;

private:
    void Break();

    bool m_FirstStep = false;
};
