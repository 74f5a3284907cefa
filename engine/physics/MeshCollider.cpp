/*
 * Turns a triangle list into a Bullet shape. The setters store the data and call ShapeChanged;
 * CreateShape, which the physics world calls on attaching the collider, then filters the indices
 * and picks an empty shape, a convex hull or a shared triangle tree.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshTree.h"

namespace engine {

ENGINE_COMPONENT(MeshCollider)

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
    m_Positions = std::move(positions);
    m_Indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == m_Convex) return;
    m_Convex = convex;
    ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("m_Convex", m_Convex);
    f("m_Positions", m_Positions);
    f("m_Indices", m_Indices);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool dynamicBody) {
    m_validIndices.clear();
    const size_t n = m_Positions.size();
    // Testing t + 2 drops an incomplete last triangle: 7 indices give t = 0 and 3, and the seventh
    // is ignored.
    for (size_t t = 0; t + 2 < m_Indices.size(); t += 3) {
        if (m_Indices[t] >= n || m_Indices[t + 1] >= n || m_Indices[t + 2] >= n) continue;
        for (int k = 0; k < 3; ++k) m_validIndices.push_back(static_cast<int>(m_Indices[t + k]));
    }
    if (m_validIndices.empty()) return std::make_unique<btEmptyShape>();

    // Bullet's triangle tree shape is meant for objects that don't move, so a collider on a body
    // gets a hull even when m_Convex is false.
    if (m_Convex || dynamicBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds until the single recalculation after the loop.
        for (const Vec3& p : m_Positions) hull->addPoint(ToBt(p * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    m_tree.reset();  // the caller dropped the old shape already
    std::vector<float> scaled(n * 3);
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) scaled[i * 3 + k] = m_Positions[i][k] * scale[k];
    // For may move both vectors away, which is harmless because m_validIndices is refilled on the
    // next call.
    m_tree = MeshTree::For(scaled, m_validIndices);
    return m_tree->NewShape();
}

}  // namespace engine
