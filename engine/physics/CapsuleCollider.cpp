/*
 * Holds a capsule's measures and turns them into a Bullet shape along the chosen axis. A setter
 * that really changes a value calls ShapeChanged, so a collider already in the world is rebuilt.
 * CreateShape and WorldSegment both take their size from ScaledDimensions and so agree under
 * scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(CapsuleCollider)

void CapsuleCollider::SetRadius(float radius) {
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == m_Height) return;
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    axis = std::clamp(axis, 0, 2);
    if (axis == m_Direction) return;
    m_Direction = axis;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vec3& center) {
    if (center == m_Center) return;
    m_Center = center;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("m_Center", m_Center);
    f("m_Radius", m_Radius);
    f("m_Height", m_Height);
    f("m_Direction", m_Direction);
    // Loading bypasses SetDirection, and the axis is used as a vector index, so it is clamped here
    // too.
    if (f.reading()) m_Direction = std::clamp(m_Direction, 0, 2);
}

void CapsuleCollider::ScaledDimensions(const Vec3& scale, float& radius, float& halfSegment) const {
    const Vec3 s = glm::abs(scale);
    const int a = m_Direction;
    // The larger cross scale wins, as a capsule stays round. Radius 0.5, height 2 along y and
    // scale (1, 3, 2) give radius 1 and half segment 3 - 1 = 2.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    radius = std::max(1e-4f, std::fabs(m_Radius) * across);
    // A height below twice the radius leaves no segment, and the capsule becomes a sphere.
    halfSegment = std::max(0.f, 0.5f * std::fabs(m_Height) * s[a] - radius);
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b, float& worldRadius) const {
    float half = 0.f;
    ScaledDimensions(transform()->lossyScale(), worldRadius, half);
    Vec3 p;
    Quat q;
    ShapePose(p, q);
    Vec3 axis(0.f);
    axis[m_Direction] = 1.f;
    a = p - q * axis * half;
    b = p + q * axis * half;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool) {
    float radius = 0.f, half = 0.f;
    ScaledDimensions(scale, radius, half);
    switch (m_Direction) {
        // Bullet wants the length between the cap centres, not the full height.
        case 0: return std::make_unique<btCapsuleShapeX>(radius, 2.f * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, 2.f * half);
        default: return std::make_unique<btCapsuleShape>(radius, 2.f * half);
    }
}

}  // namespace engine
