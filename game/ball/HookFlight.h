#pragma once
// What the player's hook and a computer ball's hook share. A shot sets a velocity (the aim
// scaled by DashDistance) that a constant vertical acceleration bends each frame; each physics
// step the hook moves Speed times that velocity on, facing the way it goes, and overlap spheres
// at where it goes and where it is tell what it touches. A latched hook is welded to what it
// holds by a fixed joint; at rest it is a kinematic trigger. Which layers count and what a touch
// does are each hook's own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class FixedJoint;
class GameObject;
class LayerMask;
class Rigidbody;
}  // namespace engine

class HookFlight : public engine::Component {
public:
    // Radius of the overlap sphere around the position the hook moves to.
    static constexpr float NEXT_POSITION_RADIUS = 0.25f;

    void Fields(engine::FieldVisitor& f) override;
    // Gravity per frame, position per physics step: the hook's arc follows the frame rate.
    void Update() override;

    // Ends the flight where the hook is (no further moves or overlap tests).
    virtual void Stop();
    // Welds the hook to the body of `other` (or to the world) and hands it to the physics.
    virtual void AttachTo(engine::Collider& other);
    // Back to rest: trigger, kinematic, no joint partner.
    virtual void DetachHook();
    void EnablePointer();
    void DisablePointer();

    bool isShooting() const { return m_Shoot; }
    bool isPointerShown() const;
    const engine::Vec3& velocity() const { return m_Velocity; }
    engine::Rigidbody* rb() const { return RB.Get(); }
    // Radius of the overlap sphere around where the hook is, each step of its flight.
    float raycastRadius() const { return m_RaycastRadius; }

    engine::Ref<engine::Rigidbody> RB;
    engine::Ref<engine::Collider> ThisCollider;
    engine::Ref<engine::FixedJoint> m_AttachedFixedJoint;
    float DashDistance = 10.f;
    float Gravity = 10.f;
    float Speed = 10.f;

protected:
    // Starts the flight along `direction`.
    void Launch(const engine::Vec3& direction);
    // Where this physics step takes the hook from `current`.
    engine::Vec3 NextPosition(const engine::Vec3& current) const;
    // The colliders of `mask` within NEXT_POSITION_RADIUS of `next` and, with `around`, within
    // the raycast radius of `current`, each once. Raw pointers are safe for the step: destruction
    // waits for the end of the frame.
    const std::vector<engine::Collider*>& Touching(const engine::Vec3& current, const engine::Vec3& next,
                                                   const engine::LayerMask& mask, bool around);
    // Moves the body from `current` to `next`, facing the way it goes.
    void MoveOn(const engine::Vec3& current, const engine::Vec3& next);

    engine::Ref<engine::GameObject> m_Pointer;
    float m_RaycastRadius = 0.5f;
    bool m_Shoot = false;
    engine::Vec3 m_Velocity{0.f};

private:
    // Overlap results, kept between steps so a steady flight allocates nothing.
    std::vector<engine::Collider*> m_hits;
    std::vector<engine::Collider*> m_hitsAround;
};
