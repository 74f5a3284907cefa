#pragma once
// The hook of a computer ball. It flies like the player's hook (a kinematic path bent by a
// constant vertical acceleration, tested against the space around it every physics step) but
// tests every layer from its very first step, passes through slides and bonus platforms, and
// makes no sound, particle or haptic. Its speeds come in two pairs: normal for the blind shots,
// fast for shots aimed at an obstacle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class FixedJoint;
class GameObject;
class Rigidbody;
}  // namespace engine

class AIBall;

class AIBallHook : public engine::Component {
public:
    static constexpr float NEXT_POSITION_RADIUS = 0.25f;

    void Fields(engine::FieldVisitor& f) override;
    void Update() override;
    void FixedUpdate() override;

    void ShootAt(const engine::Vec3& direction);
    void SetSpeed_Normal();
    void SetSpeed_Fast();
    void AssignNormalSpeeds(float normalSpeed, float normalDashDistance);
    void AssignFastSpeeds(float fastSpeed, float fastDash);
    void EnableCollision() { m_CanDetectCollision = true; }
    void DisableCollision() { m_CanDetectCollision = false; }
    void DetachHook();
    void AttachTo(engine::Collider& other);
    void EnablePointer();
    void DisablePointer();
    // Ends the flight where the hook is.
    void Stop();
    // Handles one collider the hook touched, by its layer.
    void CheckCollider(engine::Collider& other);

    bool isShooting() const { return m_Shoot; }
    bool isPointerShown() const;
    engine::Rigidbody* rb() const { return RB.Get(); }

    engine::Ref<AIBall> m_Ball;
    engine::Ref<engine::Rigidbody> RB;
    engine::Ref<engine::Collider> ThisCollider;
    engine::Ref<engine::FixedJoint> m_AttachedFixedJoint;
    engine::Ref<engine::GameObject> m_Pointer;
    float DashDistance = 10.f;
    float Gravity = 10.f;
    float Speed = 10.f;
    float m_RaycastRadius = 0.5f;
    bool m_CanDetectCollision = true;
    float m_NormalSpeed = 0.f;
    float m_NormalDashDistance = 0.f;
    float m_FastSpeed = 0.f;
    float m_FastDash = 0.f;

private:
    void Break();

    bool m_Shoot = false;
    bool m_FirstStep = false;
    engine::Vec3 m_Velocity{0.f};
    engine::Vec3 m_RBPosition{0.f};
    // Overlap results, kept between steps so a steady flight allocates nothing.
    std::vector<engine::Collider*> m_hits;
    std::vector<engine::Collider*> m_hitsAround;
};
