/*
 * Ties a collider component to the physics world: enabling adds it, disabling or destruction
 * removes it, and a changed shape is rebuilt while it is registered. Subclasses supply CreateShape
 * and localCenter, from which the pose and bounds are worked out here.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Destroyed without a disable (e.g. while its object was inactive): still leave the world.
    if (m_registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

const PhysicsMaterial& Collider::material() const {
    return m_Material ? *m_Material : PhysicsMaterial::Default();
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) {
    // Contact points read the material every step, so nothing needs rebuilding.
    m_Material = AssetRef<PhysicsMaterial>(std::move(material));
}

void Collider::Fields(FieldVisitor& f) {
    f("m_IsTrigger", m_IsTrigger);
    f("m_Material", m_Material);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    // Find may return null, and then there is no world to leave.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

void Collider::Recycle() {
    m_childIndex = -1;
    m_childPosition = Vec3(0.f);
    m_childRotation = QuatIdentity();
}

void Collider::ShapeChanged() {
    // An unregistered collider has no place in the world to rebuild, so setters and loading may
    // change fields freely.
    if (!m_registered) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RebuildCollider(this);
}

void Collider::ShapePose(Vec3& position, Quat& rotation) const {
    const Transform* t = transform();
    rotation = t->rotation();
    // The centre is scaled before it is rotated: centre (0, 1, 0) at scale 2 on an unrotated
    // object at (0, 3, 0) lands at (0, 5, 0).
    position = t->position() + rotation * (localCenter() * t->lossyScale());
}

Bounds Collider::bounds() const {
    Vec3 p;
    Quat q;
    ShapePose(p, q);
    // Declared out here so a temporary shape outlives the getAabb call.
    std::unique_ptr<btCollisionShape> temp;
    btCollisionShape* s = m_shape.get();
    if (!s) {  // not in the world yet: a throw-away shape gives the same box
        temp = const_cast<Collider*>(this)->CreateShape(transform()->lossyScale(), false);
        s = temp.get();
    }
    btVector3 lo, hi;
    // The box is aligned to the world axes, so it grows as a long shape turns diagonal.
    s->getAabb(ToBt(p, q), lo, hi);
    return Bounds{ToGlm(lo), ToGlm(hi)};
}

}  // namespace engine
