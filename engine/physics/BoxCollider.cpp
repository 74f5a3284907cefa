#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider)

void BoxCollider::SetSize(const Vec3& size) {
    if (size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    if (center == m_Center) return;
    m_Center = center;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("m_Center", m_Center);
    f("m_Size", m_Size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool) {
    const Vec3 half = glm::max(glm::abs(m_Size * scale) * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its margin inside the box; a thin box must not lose its margin to it.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine
