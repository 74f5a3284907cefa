/*
 * Joins two bodies, or a body and the world, so that they turn about a shared axis. Capture stores
 * the pivot and axis as the partner sees them, and CreateConstraint pairs these with the same
 * values in the own body's space. Capture has to come first, as it does in Joint::Sync.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_COMPONENT(HingeJoint)

void HingeJoint::SetAnchor(const Vec3& anchor) {
    m_Anchor = anchor;
    Invalidate();
}

void HingeJoint::SetAxis(const Vec3& axis) {
    m_Axis = axis;
    Invalidate();
}

void HingeJoint::SetLimits(bool use, float minDegrees, float maxDegrees) {
    m_UseLimits = use;
    // The angles may come in either order: 30 and -10 are stored as -10 and 30. A lower limit
    // above the upper would leave Bullet's hinge unlimited.
    m_MinAngle = std::min(minDegrees, maxDegrees);
    m_MaxAngle = std::max(minDegrees, maxDegrees);
    Invalidate();
}

void HingeJoint::Fields(FieldVisitor& f) {
    Joint::Fields(f);
    f("m_Anchor", m_Anchor);
    f("m_Axis", m_Axis);
    f("m_UseLimits", m_UseLimits);
    f("m_MinAngle", m_MinAngle);
    f("m_MaxAngle", m_MaxAngle);
}

void HingeJoint::Capture(const Rigidbody& own, const Rigidbody* other) {
    const Transform* t = own.transform();
    // A zero axis falls back to X. CreateConstraint repeats this choice, and the two must agree or
    // the hinge would start with mismatched axes.
    const Vec3 axis = Normalize(m_Axis) == Vec3(0.f) ? Vec3(1, 0, 0) : Normalize(m_Axis);
    const Vec3 pivotWorld = t->position() + t->rotation() * (m_Anchor * t->lossyScale());
    const Vec3 axisWorld = t->rotation() * axis;
    if (!other) {
        m_pivotInOther = pivotWorld;
        m_axisInOther = axisWorld;
        return;
    }
    const Quat inv = glm::inverse(other->transform()->rotation());
    // Undoes the partner's position and rotation but not its scale, since Bullet's body frames
    // carry none.
    m_pivotInOther = inv * (pivotWorld - other->transform()->position());
    m_axisInOther = inv * axisWorld;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody* other) {
    const Transform* t = transform();
    const Vec3 axis = Normalize(m_Axis) == Vec3(0.f) ? Vec3(1, 0, 0) : Normalize(m_Axis);
    // The anchor is scaled here because Bullet sees an unscaled body frame.
    const btVector3 pivotA = ToBt(m_Anchor * t->lossyScale());
    std::unique_ptr<btHingeConstraint> hinge;
    if (other)
        hinge = std::make_unique<btHingeConstraint>(own, *other, pivotA, ToBt(m_pivotInOther), ToBt(axis),
                                                    ToBt(m_axisInOther));
    else
        hinge = std::make_unique<btHingeConstraint>(own, btTypedConstraint::getFixedBody(), pivotA,
                                                    ToBt(m_pivotInOther), ToBt(axis), ToBt(m_axisInOther));
    // Without this call the hinge turns freely. Bullet takes radians, so the default -90 and 90
    // become about -1.57 and 1.57.
    if (m_UseLimits) hinge->setLimit(m_MinAngle * DEG2RAD, m_MaxAngle * DEG2RAD);
    return hinge;
}

}  // namespace engine
