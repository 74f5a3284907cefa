/*
 * Gives a Bullet sphere for the collider's radius under a scale, and reports changes of radius or
 * centre through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider)

namespace {
// Bullet misbehaves on zero-sized shapes; a hair of size keeps it sound.
constexpr float MIN_EXTENT = 1e-4f;
}  // namespace

void SphereCollider::SetRadius(float radius) {
    // An equal value returns early, so ShapeChanged is called only for a real change.
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vec3& center) {
    if (center == m_Center) return;
    m_Center = center;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("m_Center", m_Center);
    f("m_Radius", m_Radius);
}

// The largest absolute axis sets the size: radius 0.5 under scale (1, -3, 2) gives 1.5. Signs drop
// out, and a zero radius or scale ends at MIN_EXTENT.
float SphereCollider::ScaledRadius(const Vec3& scale) const {
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::max(MIN_EXTENT, std::fabs(m_Radius) * s);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool) {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

bool SphereCollider::ResizeShape(btCollisionShape& shape, const Vec3& scale) {
    // The cast needs a shape that CreateShape made.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(ScaledRadius(scale));
    return true;
}

}  // namespace engine
