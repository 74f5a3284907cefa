#pragma once
// A ball-and-socket joint with limits: the body on this object swings inside a cone about its
// twist axis (both in its own space, through the anchor) and twists about that axis within a span,
// against the connected body or the world. Rag-doll shoulders, hips, neck and spine use it.
#include "engine/core/Math.h"
#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint : public Joint {
public:
    const Vec3& anchor() const { return m_Anchor; }
    void SetAnchor(const Vec3& anchor);
    const Vec3& twistAxis() const { return m_TwistAxis; }
    void SetTwistAxis(const Vec3& axis);
    // Limits in degrees: the two half-angles of the swing cone and the twist half-span.
    float swingSpan1() const { return m_SwingSpan1; }
    float swingSpan2() const { return m_SwingSpan2; }
    float twistSpan() const { return m_TwistSpan; }
    void SetLimits(float swingSpan1, float swingSpan2, float twistSpan);

    void Fields(FieldVisitor& f) override;
    // Bullet lets a ball-and-socket drift apart under a violent pull; past the hold distance the
    // body is put back on the pivot, moving with its partner there.
    void AfterStep(float dt) override;

    float m_HoldDistance = 0.05f;  // units the two sides of the pivot may drift apart

protected:
    void Capture(const Rigidbody& own, const Rigidbody* other) override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other) override;

private:
    // The joint frame in the own body's space: origin at the anchor, x along the twist axis.
    Quat OwnFrameRotation() const;

    Vec3 m_Anchor{0.f};
    Vec3 m_TwistAxis{0.f, 1.f, 0.f};
    float m_SwingSpan1 = 45.f;
    float m_SwingSpan2 = 45.f;
    float m_TwistSpan = 30.f;
    Vec3 m_pivotInOther{0.f};
    Quat m_frameInOther{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
