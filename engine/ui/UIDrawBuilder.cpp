/*
 * Converts shapes in local units into pixel vertices and indices appended to a UIDrawList. Begin
 * picks the list, then SetAffine or SetProjected chooses the mapping and SetTexture the picture;
 * these stay in force for the Quad and Fan calls that follow. Both shapes go through Vertex for
 * the mapping and Indices for the batching.
 */
#include "engine/ui/UIDrawBuilder.h"

namespace engine {

void UIDrawBuilder::Begin(UIDrawList& list) {
    m_list = &list;
    m_list->Clear();
    m_texture.reset();
}

void UIDrawBuilder::SetAffine(const glm::mat3& localToPixels, float pixelsPerUnit) {
    m_affine = localToPixels;
    m_projected = false;
    m_pixelsPerUnit = pixelsPerUnit;
}

void UIDrawBuilder::SetProjected(const glm::mat3& localToCanvas, const Mat4& canvasToClip,
                                 const Vec2& viewport) {
    m_affine = localToCanvas;
    m_canvasToClip = canvasToClip;
    m_viewport = viewport;
    m_projected = true;
    // Text reads this as its density, so text on a projected canvas is laid out at one pixel per
    // local unit.
    m_pixelsPerUnit = 1.f;
}

void UIDrawBuilder::SetTexture(const std::shared_ptr<const Image>& texture) {
    // Only remembered here: a texture that nothing is drawn with creates no batch.
    m_texture = texture;
}

uint32_t UIDrawBuilder::Vertex(const Vec2& local, const Vec2& uv, const Vec4& color) {
    Vec2 p = Vec2(m_affine * Vec3(local, 1.f));
    if (m_projected) {
        const Vec4 clip = m_canvasToClip * Vec4(p, 0.f, 1.f);
        // Keeps the divisor positive for points at or behind the camera plane, avoiding a division
        // by zero or a mirrored position.
        const float w = clip.w > 1e-6f ? clip.w : 1e-6f;
        // Clip y points up and pixel y down, hence the flip: on an 800 by 600 viewport, (0, 0)
        // lands at (400, 300) and y / w = 1 at row 0.
        p = Vec2((clip.x / w + 1.f) * 0.5f * m_viewport.x, (1.f - clip.y / w) * 0.5f * m_viewport.y);
    }
    m_list->vertices.push_back({p, uv, color});
    // The index counts from the start of the whole list, not of the batch.
    return static_cast<uint32_t>(m_list->vertices.size() - 1);
}

void UIDrawBuilder::Indices(uint32_t a, uint32_t b, uint32_t c) {
    // A batch ends only where the texture changes.
    if (m_list->batches.empty() || m_list->batches.back().texture != m_texture) {
        UIDrawBatch batch;
        batch.texture = m_texture;
        batch.firstIndex = static_cast<uint32_t>(m_list->indices.size());
        m_list->batches.push_back(batch);
    }
    m_list->indices.push_back(a);
    m_list->indices.push_back(b);
    m_list->indices.push_back(c);
    m_list->batches.back().indexCount += 3;
}

void UIDrawBuilder::Quad(const Vec2 corners[4], const Vec2 uvs[4], const Vec4& color) {
    const uint32_t a = Vertex(corners[0], uvs[0], color);
    const uint32_t b = Vertex(corners[1], uvs[1], color);
    const uint32_t c = Vertex(corners[2], uvs[2], color);
    const uint32_t d = Vertex(corners[3], uvs[3], color);
    // Two triangles share the diagonal from corner 0 to corner 2, so four vertices serve six
    // indices.
    Indices(a, b, c);
    Indices(a, c, d);
}

void UIDrawBuilder::Fan(const Vec2& center, const Vec2& centerUv, const Vec2* ring, const Vec2* ringUvs,
                        size_t count, bool closed, const Vec4& color) {
    // A single ring point spans no triangle. Otherwise n points give n - 1 triangles, or n when
    // closed.
    if (count < 2) return;
    const uint32_t c = Vertex(center, centerUv, color);
    const uint32_t first = Vertex(ring[0], ringUvs[0], color);
    uint32_t prev = first;
    for (size_t i = 1; i < count; ++i) {
        const uint32_t v = Vertex(ring[i], ringUvs[i], color);
        Indices(c, prev, v);
        prev = v;
    }
    if (closed) Indices(c, prev, first);
}

}  // namespace engine
