#pragma once
// Appends UI triangles to a UIDrawList: maps local units to screen pixels (an affine map for
// overlays, a camera projection for world-space canvases) and starts a new batch only when the
// texture changes, so a frame of plain panels is one draw.
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIDrawBuilder {
public:
    void Begin(UIDrawList& list);
    UIDrawList& list() { return *m_list; }

    // Overlay: local units to pixels.
    void SetAffine(const glm::mat3& localToPixels, float pixelsPerUnit);
    // World space: local units to canvas units, canvas units through the camera to clip space.
    void SetProjected(const glm::mat3& localToCanvas, const Mat4& canvasToClip, const Vec2& viewport);
    // Screen pixels per local unit, for rasterising text at the size it shows.
    float pixelsPerUnit() const { return m_pixelsPerUnit; }

    void SetTexture(const std::shared_ptr<const Image>& texture);
    // Corners in order around the quad.
    void Quad(const Vec2 corners[4], const Vec2 uvs[4], const Vec4& color);
    // Triangles from a centre to each step of a ring; closed joins the last point to the first.
    void Fan(const Vec2& center, const Vec2& centerUv, const Vec2* ring, const Vec2* ringUvs, size_t count,
             bool closed, const Vec4& color);

    // Buffers reused from frame to frame by graphics that build rings.
    std::vector<Vec2>& scratchPoints() { return m_points; }
    std::vector<Vec2>& scratchUvs() { return m_uvs; }
    std::vector<Vec2>& scratchRing() { return m_ring; }

private:
    uint32_t Vertex(const Vec2& local, const Vec2& uv, const Vec4& color);
    void Indices(uint32_t a, uint32_t b, uint32_t c);

    UIDrawList* m_list = nullptr;
    glm::mat3 m_affine{1.f};
    Mat4 m_canvasToClip{1.f};
    Vec2 m_viewport{0.f};
    bool m_projected = false;
    float m_pixelsPerUnit = 1.f;
    std::shared_ptr<const Image> m_texture;
    std::vector<Vec2> m_points, m_uvs, m_ring;
};

}  // namespace engine
