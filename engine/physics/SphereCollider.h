#pragma once
// A sphere collider. Under non-uniform scale the radius follows the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vec3& center() const { return m_Center; }
    void SetCenter(const Vec3& center);

    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }  // nothing besides Collider's state
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool dynamicBody) override;
    bool ResizeShape(btCollisionShape& shape, const Vec3& scale) override;
    Vec3 localCenter() const override { return m_Center; }

private:
    float ScaledRadius(const Vec3& scale) const;

    Vec3 m_Center{0.f};
    float m_Radius = 0.5f;
};

}  // namespace engine
