#pragma once
// A triangle mesh as plain arrays, produced by generators (path meshes) and consumed by the
// renderer and by mesh colliders. Front faces wind counter-clockwise by the right-hand rule:
// for a triangle (a, b, c), cross(b - a, c - a) points out of the surface, along its normals.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per position, unit length
    std::vector<Vec2> uvs;          // one per position
    std::vector<uint32_t> indices;  // three per triangle

    // Empties the arrays and keeps their storage, so regenerating does not allocate.
    void Clear() {
        positions.clear();
        normals.clear();
        uvs.clear();
        indices.clear();
    }
    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
