#pragma once
// Base of the collider components: a shape that follows its object's transform and lossy scale.
// Without a Rigidbody on the object or a parent it is static; under one it joins that body's
// compound. A trigger reports overlaps instead of pushing. Changes take effect at once.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // The material in use (the default one when none is set); never null.
    const PhysicsMaterial& material() const;
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return m_Material.shared(); }
    void SetMaterial(std::shared_ptr<PhysicsMaterial> material);
    // The Rigidbody on this object or the nearest parent that moves this collider; null when static.
    Rigidbody* attachedRigidbody() const { return m_body; }
    // World axis-aligned bounds of the shape.
    Bounds bounds() const;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    // Its Bullet shape and object are made anew when it rejoins the world; what is left of its
    // place in a body's compound goes.
    void Recycle() override;

    // ---- plumbing for PhysicsWorld and Rigidbody -------------------------------------------
    // Builds the shape for this lossy scale; `dynamicBody` asks for a shape a moving body can carry.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool dynamicBody) = 0;
    // Makes `shape` (one CreateShape built) what CreateShape would build for this lossy scale, in
    // place; false when this kind of shape cannot, and a new one must be built.
    virtual bool ResizeShape(btCollisionShape& /*shape*/, const Vec3& /*scale*/) { return false; }
    // Shape offset in the object's own space, before scale.
    virtual Vec3 localCenter() const = 0;
    // World pose of the shape: the object's pose moved by the scaled center.
    void ShapePose(Vec3& position, Quat& rotation) const;
    btCollisionShape* shape() const { return m_shape.get(); }
    btCollisionObject* collisionObject() const { return m_object.get(); }

protected:
    // Subclasses call this when a dimension changed.
    void ShapeChanged();

    bool m_IsTrigger = false;
    AssetRef<PhysicsMaterial> m_Material;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object;  // own object when static or a trigger
    Rigidbody* m_body = nullptr;
    int m_childIndex = -1;  // index in the body's compound, -1 when not in one
    Vec3 m_childPosition{0.f};  // pose in the body's compound
    Quat m_childRotation{1.f, 0.f, 0.f, 0.f};
    bool m_registered = false;  // the world keeps its sync record
};

}  // namespace engine
