#pragma once
// Base of the joints: ties the Rigidbody on this object to a connected body, or to the world
// when there is none. The constraint is (re)built inside the physics step whenever either body
// enters or leaves the world.
#include <memory>

#include "engine/core/Component.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return m_ConnectedBody.Get(); }
    // Sets or clears (null) the connected body; the pose between the two is captured now.
    void SetConnectedBody(Rigidbody* body);

    void Fields(FieldVisitor& f) override;
    bool HasFrameHooks() const override { return false; }  // the physics step drives it
    void OnEnable() override;
    void OnDisable() override;

    // ---- plumbing for PhysicsWorld ------------------------------------------------------------
    void Sync(PhysicsWorld& world);
    // After Bullet's step, before poses are written back.
    virtual void AfterStep(float /*dt*/) {}
    void BodyLeaving(Rigidbody* body);
    void DropConstraint();

protected:
    // Remembers how the two bodies sit now (other is null for the world).
    virtual void Capture(const Rigidbody& own, const Rigidbody* other) = 0;
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other) = 0;
    // False when the joint holds the bodies itself (see AfterStep) instead of through Bullet.
    virtual bool WantsConstraint(const Rigidbody& /*own*/, const Rigidbody* /*other*/) const { return true; }
    // Subclasses call this when a setting changed: the constraint is rebuilt next step.
    void Invalidate() { m_dirty = true; }

    Ref<Rigidbody> m_ConnectedBody;

private:
    std::unique_ptr<btTypedConstraint> m_constraint;
    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_builtOwn = nullptr;
    Rigidbody* m_builtOther = nullptr;
    const Rigidbody* m_capturedOther = nullptr;  // identity only: may be gone
    bool m_builtWants = false;
    bool m_captured = false;
    bool m_dirty = true;
};

}  // namespace engine
