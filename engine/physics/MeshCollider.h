#pragma once
// A collider from a triangle mesh given by code (positions + triangle indices), e.g. the path
// mesh of a spline. Static meshes collide as exact triangles; a convex one (or any mesh on a
// moving body) collides as the convex hull of its points.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshTree;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh. Triangles with an index out of range are skipped.
    void SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);
    const std::vector<Vec3>& positions() const { return m_Positions; }
    const std::vector<uint32_t>& indices() const { return m_Indices; }
    bool convex() const { return m_Convex; }
    void SetConvex(bool convex);

    void Fields(FieldVisitor& f) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool dynamicBody) override;
    Vec3 localCenter() const override { return Vec3(0.f); }

private:
    std::vector<Vec3> m_Positions;
    std::vector<uint32_t> m_Indices;
    bool m_Convex = false;
    std::vector<int> m_validIndices;  // scratch of CreateShape
    // The scaled triangles and tree the shape reads from, shared with identical colliders.
    std::shared_ptr<MeshTree> m_tree;
};

}  // namespace engine
