#pragma once
// Holds the body on this object where it sat relative to the connected body when that body was
// assigned, or where it sat in the world when there is none.
#include "engine/core/Math.h"
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    // Against the world or a kinematic body the weld is exact: the dynamic side is placed on its
    // partner after every step (Bullet's solver lags a light body behind a fast kinematic one).
    void AfterStep(float dt) override;

protected:
    bool WantsConstraint(const Rigidbody& own, const Rigidbody* other) const override;
    void Capture(const Rigidbody& own, const Rigidbody* other) override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other) override;

private:
    // This body's pose in the connected body's frame (or in the world).
    Vec3 m_framePosition{0.f};
    Quat m_frameRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
