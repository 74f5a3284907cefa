/*
 * Ties a body to a partner, or to the world, by a pivot and a twist axis. Capture records both in
 * the partner's space, and CreateConstraint later hands that record to Bullet, so it must run
 * after Capture, an order Joint::Sync keeps. AfterStep reads the same captured pivot to pull back
 * a body that has drifted too far.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_COMPONENT(ConeTwistJoint)

namespace {
// The shortest rotation taking unit vector a onto unit vector b.
Quat FromTo(const Vec3& a, const Vec3& b) {
    const float d = glm::dot(a, b);
    // For nearly opposite vectors both the cross product and 1 + d go to zero and give no axis, so
    // a half turn about some perpendicular is used. For a = (1,0,0), b = (-1,0,0) the side is Y
    // and the turn is about Z.
    if (d < -0.9999f) {
        const Vec3 side = std::abs(a.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        return glm::angleAxis(3.14159265f, glm::normalize(glm::cross(a, side)));
    }
    const Vec3 c = glm::cross(a, b);
    // Normalizing (1 + cos, sin * axis) halves the angle. X onto Y gives d = 0 and c = (0,0,1), so
    // (1,0,0,1) becomes a 90 degree turn about Z.
    return glm::normalize(Quat(1.f + d, c.x, c.y, c.z));
}
}  // namespace

void ConeTwistJoint::SetAnchor(const Vec3& anchor) {
    m_Anchor = anchor;
    Invalidate();
}

void ConeTwistJoint::SetTwistAxis(const Vec3& axis) {
    m_TwistAxis = axis;
    Invalidate();
}

void ConeTwistJoint::SetLimits(float swingSpan1, float swingSpan2, float twistSpan) {
    m_SwingSpan1 = swingSpan1;
    m_SwingSpan2 = swingSpan2;
    m_TwistSpan = twistSpan;
    Invalidate();
}

void ConeTwistJoint::Fields(FieldVisitor& f) {
    Joint::Fields(f);
    f("m_Anchor", m_Anchor);
    f("m_TwistAxis", m_TwistAxis);
    f("m_SwingSpan1", m_SwingSpan1);
    f("m_SwingSpan2", m_SwingSpan2);
    f("m_TwistSpan", m_TwistSpan);
    f("m_HoldDistance", m_HoldDistance);
}

void ConeTwistJoint::AfterStep(float) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = m_ConnectedBody.Get();
    if (!own || own == other || !own->inWorld() || own->isKinematic() || (other && !other->inWorld())) return;
    btRigidBody* b = own->body();
    const btTransform& pose = b->getWorldTransform();
    const btVector3 pivot = pose * ToBt(m_Anchor * transform()->lossyScale());
    btVector3 held = ToBt(m_pivotInOther);
    btVector3 heldVelocity(0, 0, 0);
    if (other) {
        const btRigidBody* o = other->body();
        held = o->getWorldTransform() * held;
        heldVelocity = o->getVelocityInLocalPoint(held - o->getWorldTransform().getOrigin());
    }
    const btVector3 gap = held - pivot;
    // Smaller drift is left to the solver. Past the threshold the whole gap is closed, not just
    // the excess.
    if (gap.length() <= m_HoldDistance) return;
    btTransform moved = pose;
    moved.setOrigin(pose.getOrigin() + gap);
    b->setCenterOfMassTransform(moved);
    b->setInterpolationWorldTransform(moved);
    // The pivot on this body moves as the partner's pivot does; the body keeps its spin.
    b->setLinearVelocity(heldVelocity - b->getAngularVelocity().cross(held - moved.getOrigin()));
}

Quat ConeTwistJoint::OwnFrameRotation() const {
    // An axis that normalizes to zero falls back to Y, so FromTo gets a unit vector.
    const Vec3 axis = Normalize(m_TwistAxis) == Vec3(0.f) ? Vec3(0, 1, 0) : Normalize(m_TwistAxis);
    // Bullet twists about the frame's x axis.
    return FromTo(Vec3(1.f, 0.f, 0.f), axis);
}

void ConeTwistJoint::Capture(const Rigidbody& own, const Rigidbody* other) {
    const Transform* t = own.transform();
    const Vec3 pivotWorld = t->position() + t->rotation() * (m_Anchor * t->lossyScale());
    const Quat frameWorld = t->rotation() * OwnFrameRotation();
    if (!other) {
        m_pivotInOther = pivotWorld;
        m_frameInOther = frameWorld;
        return;
    }
    const Quat inv = glm::inverse(other->transform()->rotation());
    // The partner's scale is not divided out, because AfterStep and Bullet apply a rigid pose
    // without scale to this point.
    m_pivotInOther = inv * (pivotWorld - other->transform()->position());
    m_frameInOther = inv * frameWorld;
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::CreateConstraint(btRigidBody& own, btRigidBody* other) {
    // Uses the same scaled anchor and rotation as Capture, so the two frames coincide at the
    // captured pose and the limits are measured from there.
    const btTransform frameOwn = ToBt(m_Anchor * transform()->lossyScale(), OwnFrameRotation());
    const btTransform frameOther = ToBt(m_pivotInOther, m_frameInOther);
    // Bullet's first body is the parent side: the swing cone is measured in its frame.
    // Without one it is tied to the world where it was captured.
    btRigidBody& parent = other ? *other : btTypedConstraint::getFixedBody();
    auto joint = std::make_unique<btConeTwistConstraint>(parent, own, frameOther, frameOwn);
    joint->setLimit(m_SwingSpan1 * DEG2RAD, m_SwingSpan2 * DEG2RAD, m_TwistSpan * DEG2RAD);
    return joint;
}

}  // namespace engine
