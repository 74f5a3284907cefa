/*
 * Collects triangles into shared vertex and index arrays, cut into batches that each cover one
 * contiguous run of indices. Begin opens or extends a batch, and AddTriangle counts towards the
 * last one, so callers must call Begin before adding shapes. The quad, billboard and stretched
 * shapes all end in AddVertex and AddTriangle; AppendUI calls Begin itself for each batch it
 * copies.
 */
#include "engine/render/GeometryBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureLibrary.h"

namespace engine {

void GeometryBuffer::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    m_order = 0;
}

// Only the last batch can be extended, because a batch is one index range: textures A, B, A give
// three batches, provided each receives triangles.
void GeometryBuffer::Begin(const std::shared_ptr<const Image>& texture, BlendMode blend, float sortDepth) {
    if (!batches.empty()) {
        GeometryBatch& last = batches.back();
        if (last.texture == texture && last.blend == blend) {
            // Merged batches sort by their farthest part.
            last.sortDepth = std::max(last.sortDepth, sortDepth);
            return;
        }
        // A batch that received no triangles is replaced. Its order number is not reused, which
        // leaves a gap but keeps the sequence rising.
        if (last.indexCount == 0) batches.pop_back();
    }
    GeometryBatch b;
    b.texture = texture;
    b.blend = blend;
    b.firstIndex = static_cast<uint32_t>(indices.size());
    b.sortDepth = sortDepth;
    b.order = m_order++;
    batches.push_back(std::move(b));
}

// The returned index counts from the start of the whole buffer, not from the current batch.
uint32_t GeometryBuffer::AddVertex(const Vec3& p, const Vec2& uv, const Vec4& color) {
    vertices.push_back({p, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void GeometryBuffer::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    if (!batches.empty()) batches.back().indexCount += 3;
}

// Splits the quad along the a-c diagonal with four shared vertices: if the first index is 8, the
// triangles are 8, 9, 10 and 8, 10, 11.
void GeometryBuffer::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                             const Vec4& uvRect) {
    const uint32_t i = AddVertex(a, Vec2(uvRect.x, uvRect.y), color);
    AddVertex(b, Vec2(uvRect.z, uvRect.y), color);
    AddVertex(c, Vec2(uvRect.z, uvRect.w), color);
    AddVertex(d, Vec2(uvRect.x, uvRect.w), color);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

void GeometryBuffer::AppendUI(const UIDrawList& list, const Mat4& canvasToWorld, float sortDepth) {
    for (const UIDrawBatch& b : list.batches) {
        if (b.indexCount == 0 || b.firstIndex + b.indexCount > list.indices.size()) continue;
        Begin(b.texture ? b.texture : TextureLibrary::White(), BlendMode::Alpha, sortDepth);
        // Each batch copies the vertices it uses; lists are small and batches rarely share them.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        // Finds the span of vertices the batch refers to, so that only this span is copied and its
        // indices can be shifted. With lo 10 and base 100, index 12 becomes 102.
        uint32_t lo = UINT32_MAX, hi = 0;
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            lo = std::min(lo, list.indices[i]);
            hi = std::max(hi, list.indices[i]);
        }
        // Checked before copying, so a bad index adds no vertices. The batch begun above may stay
        // empty; the next Begin replaces or continues it, and FramePlan skips empty ones.
        if (hi >= list.vertices.size()) continue;
        for (uint32_t v = lo; v <= hi; ++v) {
            const UIVertex& u = list.vertices[v];
            AddVertex(Vec3(canvasToWorld * Vec4(u.position, 0.f, 1.f)), u.uv, u.color);
        }
        // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
        for (uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3)
            AddTriangle(base + list.indices[i] - lo, base + list.indices[i + 1] - lo,
                        base + list.indices[i + 2] - lo);
    }
}

void GeometryBuffer::AddBillboard(const ViewInfo& view, const Vec3& centre, float size, float rotation,
                                  const Vec4& color) {
    // Half the size is folded in here, so r and u reach from the centre to the edges. Size 2 with
    // no rotation gives c = 1 and s = 0, hence corners one unit out along right and up.
    const float c = std::cos(rotation) * size * 0.5f, s = std::sin(rotation) * size * 0.5f;
    const Vec3 r = view.right * c + view.up * s;
    const Vec3 u = view.up * c - view.right * s;
    AddQuad(centre - r - u, centre + r - u, centre + r + u, centre - r + u, color);
}

void GeometryBuffer::AddStretched(const ViewInfo& view, const Vec3& centre, const Vec3& velocity, float size,
                                  float stretch, const Vec4& color) {
    // The velocity as seen on screen sets the long axis; a spark coming at the camera stays round.
    Vec3 along = velocity - view.forward * glm::dot(velocity, view.forward);
    const float speed = glm::length(along);
    // Without a sideways direction, the division and the cross product below would have nothing
    // usable to work on.
    if (speed < 1e-4f) {
        AddBillboard(view, centre, size, 0.f, color);
        return;
    }
    along /= speed;
    const Vec3 side = glm::normalize(glm::cross(along, view.forward)) * (size * 0.5f);
    // Half the length: size 0.2, speed 10 and stretch 0.05 give 0.1 + 0.25 = 0.35, a quad 0.7
    // long.
    const Vec3 half = along * (size * 0.5f + speed * stretch * 0.5f);
    AddQuad(centre - half - side, centre + half - side, centre + half + side, centre - half + side, color);
}

}  // namespace engine
