#pragma once
// A box collider: `size` is the full edge length on each local axis, before scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return m_Size; }
    void SetSize(const Vec3& size);
    const Vec3& center() const { return m_Center; }
    void SetCenter(const Vec3& center);

    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }  // nothing besides Collider's state
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool dynamicBody) override;
    Vec3 localCenter() const override { return m_Center; }

private:
    Vec3 m_Center{0.f};
    Vec3 m_Size{1.f};
};

}  // namespace engine
