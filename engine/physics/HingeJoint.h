#pragma once
// Lets the body on this object turn about one axis through an anchor (both in its own space),
// against the connected body or the world, optionally between two angles.
#include "engine/core/Math.h"
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    const Vec3& anchor() const { return m_Anchor; }
    void SetAnchor(const Vec3& anchor);
    const Vec3& axis() const { return m_Axis; }
    void SetAxis(const Vec3& axis);
    bool useLimits() const { return m_UseLimits; }
    // Limits in degrees about the axis, from the pose at assignment.
    void SetLimits(bool use, float minDegrees, float maxDegrees);
    float minAngle() const { return m_MinAngle; }
    float maxAngle() const { return m_MaxAngle; }

    void Fields(FieldVisitor& f) override;

protected:
    void Capture(const Rigidbody& own, const Rigidbody* other) override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other) override;

private:
    Vec3 m_Anchor{0.f};
    Vec3 m_Axis{1.f, 0.f, 0.f};
    bool m_UseLimits = false;
    float m_MinAngle = -90.f;
    float m_MaxAngle = 90.f;
    Vec3 m_pivotInOther{0.f};
    Vec3 m_axisInOther{1.f, 0.f, 0.f};
};

}  // namespace engine
