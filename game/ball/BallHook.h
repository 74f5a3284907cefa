#pragma once
// The hook the player's ball fires: flies on a kinematic path of its own (straight, bent by a
// constant vertical acceleration), tests the space around it each physics step, and attaches to
// hookable surfaces with a fixed joint or breaks on the others.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/framework/Bindings.h"

namespace engine {
class Collider;
class FixedJoint;
class GameObject;
class Rigidbody;
}  // namespace engine
namespace Vexlo::Tech {
class HapticManager;
class ParticleManager;
class SoundManager;
}  // namespace Vexlo::Tech

class Ball;

class BallHook : public engine::Component {
public:
    // Radius of the overlap sphere around the position the hook moves to.
    static constexpr float NEXT_POSITION_RADIUS = 0.25f;

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Starts the flight along direction (scaled by DashDistance); the first step never tests.
    void ShootAt(const engine::Vec3& direction);
    // Ends the flight where the hook is (no further moves or overlap tests).
    void Stop();
    // Back to rest: trigger, kinematic, no joint partner, starting scale.
    void DetachHook();
    // Welds the hook to the body of collider (or to the world) and hands it to the physics.
    void HoldFromBelow(const engine::Collider& hold);
    void AttachTo(engine::Collider& other);
    void EnablePointer();
    void DisablePointer();
    // Handles one collider the hook touched, by its layer.
    void CheckCollider(engine::Collider& other);

    bool isShooting() const { return m_Shoot; }
    bool canCollide() const { return m_CanCollide; }
    bool isPointerShown() const;
    bool shouldCheckCollider() const { return m_ShouldCheckCollider; }
    const engine::Vec3& velocity() const { return m_Velocity; }
    engine::Rigidbody* rb() const { return RB.Get(); }
    const engine::LayerMask& layerMask() const { return m_LayerMask; }
    // Radius of the overlap sphere around where the hook is, each step of its flight.
    float raycastRadius() const { return m_RaycastRadius; }

    engine::Ref<Ball> m_Ball;
    engine::Ref<engine::Rigidbody> RB;
    engine::Ref<engine::Collider> ThisCollider;
    engine::Ref<engine::FixedJoint> m_AttachedFixedJoint;
    float DashDistance = 10.f;
    float Gravity = 10.f;
    float Speed = 10.f;

private:
    void Break();
    void LogHit(const char* result, int layer) const;
    void PlaySound(Vexlo::Tech::Bindings::Sounds sound) const;
    void PlayHaptic() const;
    void PlayHitParticle() const;

    engine::Ref<engine::GameObject> m_Pointer;
    engine::LayerMask m_LayerMask;
    float m_RaycastRadius = 0.5f;
    bool m_Shoot = false;
    bool m_CanCollide = true;
    engine::Vec3 m_Velocity{0.f};
    engine::Vec3 m_RBPosition{0.f};
    engine::Vec3 m_StartingScale{1.f};
    bool m_ShouldCheckCollider = false;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<Vexlo::Tech::SoundManager> m_SoundManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
    // Overlap results, kept between steps so a steady flight allocates nothing.
    std::vector<engine::Collider*> m_hits;
    std::vector<engine::Collider*> m_hitsAround;
};
