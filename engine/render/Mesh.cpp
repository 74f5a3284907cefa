/*
 * Derives from a mesh's editable arrays what the rest of the engine needs: bounds, smooth normals,
 * a triangle tree and OpenGL buffers. RecalculateBounds raises m_version, which makes the tree and
 * caches elsewhere stale, while m_dirty only asks for a new upload. Both the tree and the buffers
 * are made on demand, so an edit costs little until someone asks for them.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include "engine/render/Window.h"

namespace engine {

Mesh::~Mesh() {
    ReleaseGpu();
}

void Mesh::MarkDirty() {
    m_dirty = true;
    RecalculateBounds();
}

// Smooth normals: each triangle adds its unnormalised cross product to its three corners. That
// product's length is twice the triangle's area, so large faces weigh more.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.f));
    // A trailing incomplete triangle is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = Normalize(n);
}

void Mesh::RecalculateBounds() {
    // Raised even for an empty mesh, so caches notice that the vertices went away.
    ++m_version;
    if (positions.empty()) {
        m_bounds = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m_bounds.center = (lo + hi) * 0.5f;
    m_bounds.extents = (hi - lo) * 0.5f;
}

// The stored version is m_version + 1 so that 0 can mean no tree yet, even for a mesh still at
// version 0. Moving vertices without changing the counts is noticed only after MarkDirty().
const TriangleTree& Mesh::triangleTree() const {
    // Arrays resized without a marked edit are caught too.
    if (m_treeVersion != m_version + 1 || m_treeIndexCount != indices.size() ||
        m_treeVertexCount != positions.size()) {
        m_tree.Build(positions, indices);
        m_treeVersion = m_version + 1;
        m_treeIndexCount = indices.size();
        m_treeVertexCount = positions.size();
    }
    return m_tree;
}

void Mesh::ReleaseGpu() {
    // Buffers of a context that is gone died with it.
    if (m_generation != 0 && m_generation == Window::ContextGeneration()) {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
    }
    m_vao = m_vbo = m_ibo = 0;
    m_generation = 0;
}

uint32_t Mesh::GpuVertexArray() {
    const uint32_t live = Window::ContextGeneration();
    if (live == 0) return 0;
    if (m_generation == live && !m_dirty) return m_vao;
    if (m_generation != live) {
        // The old names belong to a context that is gone. They are dropped without a delete, since
        // the new context may use the same numbers for other objects.
        m_vao = m_vbo = m_ibo = 0;
        m_generation = 0;
    }
    if (normals.size() != positions.size()) RecalculateNormals();
    // This also raises m_version, so a tree built before the upload is rebuilt on its next use.
    RecalculateBounds();
    // Interleaved: position 3, normal 3, uv 2, colour 4.
    std::vector<float> data;
    data.reserve(positions.size() * 12);
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        const Vec3& n = normals[i];
        const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2(0.f);
        const Vec4 c = i < colors.size() ? colors[i] : Vec4(1.f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.x, c.y, c.z, c.w});
    }
    if (m_vao == 0) {
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        m_generation = live;
    }
    // The vertex array records the index buffer binding and the attribute pointers, so it must be
    // bound before both.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    // Counted in floats: the attributes start at 0, 3, 6 and 8, that is at bytes 0, 12, 24 and 32
    // of a 48-byte vertex.
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    glBindVertexArray(0);
    m_dirty = false;
    return m_vao;
}

}  // namespace engine
