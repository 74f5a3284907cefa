#pragma once
// A moving body: its colliders (on this object and on children without a body of their own)
// form one compound. Dynamic bodies are moved by the simulation and write their pose back to
// the transform; kinematic bodies follow their transform or MovePosition/MoveRotation and push
// dynamic bodies out of the way.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/EnumTraits.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous };

// Bit flags freezing motion along or about world axes.
namespace RigidbodyConstraints {
constexpr uint32_t None = 0;
constexpr uint32_t FreezePositionX = 1u << 1;
constexpr uint32_t FreezePositionY = 1u << 2;
constexpr uint32_t FreezePositionZ = 1u << 3;
constexpr uint32_t FreezeRotationX = 1u << 4;
constexpr uint32_t FreezeRotationY = 1u << 5;
constexpr uint32_t FreezeRotationZ = 1u << 6;
constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Mass in kg (> 0).
    float mass() const { return m_Mass; }
    void SetMass(float mass);
    // Linear and angular drag, per step: v *= 1 / (1 + drag * dt).
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_IsKinematic; }
    // Switching to dynamic wakes the body.
    void SetIsKinematic(bool kinematic);
    uint32_t constraints() const { return m_Constraints; }
    void SetConstraints(uint32_t flags);
    CollisionDetectionMode collisionDetectionMode() const { return m_CollisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Largest angular speed in rad/s the body may spin at.
    float maxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // World velocity in units/s and angular velocity in rad/s. Setting is ignored while kinematic.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    // Forces act over the next step (Force, Acceleration); impulses change velocity at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point (also turns the body about its centre).
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Where the body should be at the end of the next step (kinematic: it sweeps there and pushes).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // Pose of the body in the simulation (the transform between steps).
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Below this speed (units/s and rad/s) for two seconds the body falls asleep; 0 never sleeps.
    float sleepThreshold() const { return m_SleepThreshold; }
    void SetSleepThreshold(float speed);

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    // A pooled body comes back with its Bullet body made anew in place: no velocity, force,
    // sleep timer or flag of its last life is left in it.
    bool Recyclable() const override { return true; }
    void Recycle() override;

    // ---- plumbing for PhysicsWorld, joints and ropes ----------------------------------------
    btRigidBody* body() const { return m_body.get(); }
    bool inWorld() const { return m_inWorld; }
    const std::vector<Collider*>& colliders() const { return m_colliders; }
    Collider* ChildCollider(int index) const;
    // Velocity before the last step (for the relative velocity of contacts).
    const Vec3& velocityBeforeStep() const { return m_velocityBeforeStep; }
    // Moves the body by a position correction and adds the velocity it implies (ropes).
    void ApplyCorrection(const Vec3& delta, float dt);

private:
    friend class PhysicsWorld;
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    // Rebuilds the compound, mass properties and flags, and re-enters the Bullet world.
    void Rebuild();
    // (Re)makes the Bullet body as a new component has it, on the memory it already has.
    void MakeBulletBody();
    void ApplyMotionSettings();
    void UpdateDamping(float dt);
    void ClampAngularVelocity();
    void ChildPose(const Collider& c, Vec3& position, Quat& rotation) const;

    float m_Mass = 1.f;
    float m_Drag = 0.f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    uint32_t m_Constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_CollisionDetectionMode = CollisionDetectionMode::Discrete;
    float m_MaxAngularVelocity = 7.f;
    float m_SleepThreshold = 0.05f;

    std::unique_ptr<btRigidBody> m_body;
    std::unique_ptr<btCompoundShape> m_compound;
    std::vector<Collider*> m_colliders;
    bool m_inWorld = false;  // the world keeps its sync record
    float m_dampingDt = -1.f;
    bool m_hasMoveTarget = false;
    bool m_hasRotateTarget = false;
    Vec3 m_moveTarget{0.f};
    Quat m_rotateTarget{1.f, 0.f, 0.f, 0.f};
    Vec3 m_velocityBeforeStep{0.f};
};

}  // namespace engine

ENGINE_ENUM(engine::ForceMode, Force, Acceleration, Impulse, VelocityChange)
ENGINE_ENUM(engine::CollisionDetectionMode, Discrete, Continuous)
