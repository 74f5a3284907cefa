#pragma once
// A capsule collider: `height` is the full length including both caps, along the local axis
// `direction` (0 = x, 1 = y, 2 = z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    float height() const { return m_Height; }
    void SetHeight(float height);
    int direction() const { return m_Direction; }
    void SetDirection(int axis);
    const Vec3& center() const { return m_Center; }
    void SetCenter(const Vec3& center);

    // World end points of the inner segment and the world radius (for simple projections).
    void WorldSegment(Vec3& a, Vec3& b, float& worldRadius) const;

    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }  // nothing besides Collider's state
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool dynamicBody) override;
    Vec3 localCenter() const override { return m_Center; }

private:
    void ScaledDimensions(const Vec3& scale, float& radius, float& halfSegment) const;
    Vec3 m_Center{0.f};
    float m_Radius = 0.5f;
    float m_Height = 2.f;
    int m_Direction = 1;
};

}  // namespace engine
