#pragma once
// Triangle geometry: CPU arrays (positions, normals, uvs, colours, indices) that code may edit,
// and the GPU buffers the renderer makes from them lazily (again after MarkDirty()).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TriangleTree.h"

namespace engine {

// A mesh's box as centre and half size (colliders have their own min-max Bounds).
struct MeshBounds {
    Vec3 center{0.f};
    Vec3 extents{0.f};  // half size
    float Radius() const { return glm::length(extents); }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // empty: computed by RecalculateNormals() on upload
    std::vector<Vec2> uvs;          // empty: zeros
    std::vector<Vec4> colors;       // empty: white
    std::vector<uint32_t> indices;  // triangles; outward faces wind counter-clockwise seen from outside

    const std::string& name() const { return m_name; }
    // Call after editing the arrays so bounds and GPU buffers follow.
    void MarkDirty();
    void RecalculateNormals();
    void RecalculateBounds();
    const MeshBounds& bounds() const { return m_bounds; }
    size_t triangleCount() const { return indices.size() / 3; }
    // Grows each time the bounds are worked out again, that is after every marked edit.
    uint64_t version() const { return m_version; }
    // A tree over the triangles as they are now, built on first use after an edit.
    const TriangleTree& triangleTree() const;

    // The renderer's view of the GPU copy: uploads when missing or stale; the vertex array.
    uint32_t GpuVertexArray();

private:
    void ReleaseGpu();
    std::string m_name;
    MeshBounds m_bounds;
    uint64_t m_version = 0;
    mutable TriangleTree m_tree;
    mutable uint64_t m_treeVersion = 0;  // version the tree was built at; 0: none yet
    mutable size_t m_treeIndexCount = 0;
    mutable size_t m_treeVertexCount = 0;
    uint32_t m_vao = 0;
    uint32_t m_vbo = 0;
    uint32_t m_ibo = 0;
    uint32_t m_generation = 0;  // the GL context the buffers belong to
    bool m_dirty = true;
};

}  // namespace engine
