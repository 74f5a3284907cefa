#pragma once
// One frame's camera-dependent geometry (ropes, trails, particles, sprites, text): world-space
// vertices with uv and colour, in batches of one texture and blend mode. Drawables append to it
// each frame; the renderer uploads it in one go. Cleared, never shrunk, so a steady frame does
// not allocate.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

enum class BlendMode : uint8_t { Opaque, Alpha, Additive };

struct WorldVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;  // straight alpha
};

struct GeometryBatch {
    std::shared_ptr<const Image> texture;  // never null when drawn (white for none)
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    float sortDepth = 0.f;  // distance from the camera, for back-to-front order
    uint32_t order = 0;     // submission order, breaks depth ties
};

// What a drawable needs of the camera to face it.
struct ViewInfo {
    Vec3 position{0.f};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Mat4 viewProjection{1.f};
    float Depth(const Vec3& p) const { return glm::dot(p - position, forward); }
};

class GeometryBuffer {
public:
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GeometryBatch> batches;

    void Clear();
    // Starts (or continues, when texture and blend match the last batch) a batch.
    void Begin(const std::shared_ptr<const Image>& texture, BlendMode blend, float sortDepth);
    uint32_t AddVertex(const Vec3& p, const Vec2& uv, const Vec4& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad from its corners in order around the edge; uv (0,0) at `a`, (1,1) at `c`.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                 const Vec4& uvRect = Vec4(0, 0, 1, 1));
    // A square facing the camera, turned by `rotation` radians, `size` across.
    void AddBillboard(const ViewInfo& view, const Vec3& centre, float size, float rotation,
                      const Vec4& color);
    // A UI draw list placed in the world (world-space canvases: name flags, countdown labels):
    // canvas pixels go through `canvasToWorld`; each batch keeps its texture, blended. Scissor
    // rectangles do not apply in the world.
    void AppendUI(const UIDrawList& list, const Mat4& canvasToWorld, float sortDepth);
    // A quad stretched along `velocity` (sparks), `size` wide.
    void AddStretched(const ViewInfo& view, const Vec3& centre, const Vec3& velocity, float size,
                      float stretch, const Vec4& color);

private:
    uint32_t m_order = 0;
};

}  // namespace engine
