/*
 * Welds two bodies at a captured relative pose in one of two ways. Two dynamic bodies get a Bullet
 * constraint. When just one side is dynamic, no constraint is built and AfterStep places that side
 * directly. Both ways read the frame stored by Capture, which must therefore run first.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_COMPONENT(FixedJoint)

void FixedJoint::Capture(const Rigidbody& own, const Rigidbody* other) {
    // The transforms are what the game set last; the simulation catches up at the next step.
    const Transform* t = own.transform();
    const Vec3 p = t->position();
    const Quat q = t->rotation();
    if (!other) {
        m_framePosition = p;
        m_frameRotation = q;
        return;
    }
    const Quat inv = glm::inverse(other->transform()->rotation());
    m_framePosition = inv * (p - other->transform()->position());
    m_frameRotation = glm::normalize(inv * q);
}

namespace {
// Null gives false, so the world counts as an immovable partner.
bool IsDynamic(const Rigidbody* rb) { return rb && rb->inWorld() && !rb->isKinematic(); }

// Puts a dynamic body at a pose, moving with its (kinematic or fixed) partner.
void Place(Rigidbody& rb, const btTransform& pose, const btVector3& linear, const btVector3& angular) {
    btRigidBody* b = rb.body();
    b->setCenterOfMassTransform(pose);
    b->setInterpolationWorldTransform(pose);
    b->setLinearVelocity(linear);
    b->setAngularVelocity(angular);
    // A sleeping body must be woken, or it would not go on with the velocities just set.
    b->activate(true);
}
}  // namespace

// Joint::Sync compares this answer with the one it last built for, so a body turning kinematic or
// dynamic switches the joint between solver and placement.
bool FixedJoint::WantsConstraint(const Rigidbody& own, const Rigidbody* other) const {
    return IsDynamic(&own) && IsDynamic(other);
}

void FixedJoint::AfterStep(float) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = m_ConnectedBody.Get();
    // A connected body outside the world stops the placement, whereas no connected body means the
    // frame is a world pose.
    if (!own || !own->inWorld() || (other && !other->inWorld()) || own == other) return;
    const btTransform frame = ToBt(m_framePosition, m_frameRotation);
    if (IsDynamic(own) && !IsDynamic(other)) {
        if (!other) {
            Place(*own, frame, btVector3(0, 0, 0), btVector3(0, 0, 0));
            return;
        }
        const btRigidBody* b = other->body();
        const btTransform pose = b->getWorldTransform() * frame;
        // Bullet wants the offset from the partner's center, in world axes. The result includes
        // the speed due to the partner's spin.
        const btVector3 linear = b->getVelocityInLocalPoint(pose.getOrigin() - b->getWorldTransform().getOrigin());
        Place(*own, pose, linear, b->getAngularVelocity());
    } else if (!IsDynamic(own) && IsDynamic(other)) {
        const btRigidBody* a = own->body();
        // Capture makes own = other * frame, so other = own * inverse(frame). With an unrotated
        // offset of (0,1,0) and own at (0,5,0), the partner goes to (0,4,0).
        const btTransform pose = a->getWorldTransform() * frame.inverse();
        const btVector3 linear = a->getVelocityInLocalPoint(pose.getOrigin() - a->getWorldTransform().getOrigin());
        Place(*other, pose, linear, a->getAngularVelocity());
    }
}

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& own, btRigidBody* other) {
    btRigidBody& b = other ? *other : btTypedConstraint::getFixedBody();
    // Between two dynamic bodies: the classic six-axis joint with every axis locked.
    auto joint = std::make_unique<btGeneric6DofConstraint>(b, own, ToBt(m_framePosition, m_frameRotation),
                                                           btTransform::getIdentity(), true);
    // Equal lower and upper limits lock an axis in this constraint; a lower limit above the upper
    // would free it.
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    joint->setAngularLowerLimit(btVector3(0, 0, 0));
    joint->setAngularUpperLimit(btVector3(0, 0, 0));
    return joint;
}

}  // namespace engine
