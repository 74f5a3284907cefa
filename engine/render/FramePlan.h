#pragma once
// The CPU half of a frame, no GL: which mesh renderers the camera sees (frustum culling), in
// what order (opaque grouped by material and mesh, transparent back to front, interleaved with
// the dynamic batches), and the dynamic geometry of ropes, trails, particles, sprites and text.
// Buffers are reused from frame to frame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GeometryBuffer.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

struct MeshDraw {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    Mat4 model{1.f};
    glm::mat3 normalMatrix{1.f};
    float depth = 0.f;
    uint32_t order = 0;
};

// One blended draw in back-to-front order: a mesh (index into transparentMeshes) or a dynamic
// batch (index into geometry.batches).
struct BlendedDraw {
    bool isMesh = true;
    uint32_t index = 0;
    float depth = 0.f;
    uint32_t order = 0;
};

struct FrameStats {
    uint32_t meshRenderers = 0;  // enabled and active
    uint32_t culled = 0;
    uint32_t drawCalls = 0;  // filled in by the renderer
    uint32_t triangles = 0;
};

class FramePlan {
public:
    void Build(const Camera& camera);

    ViewInfo view;
    Mat4 viewMatrix{1.f};
    Mat4 projection{1.f};
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparentMeshes;
    GeometryBuffer geometry;
    std::vector<uint32_t> opaqueBatches;  // geometry batches without blending
    std::vector<BlendedDraw> blended;
    FrameStats stats;

private:
    void CollectMeshes();
    void CollectDynamic();
    Vec4 m_planes[6];
    uint32_t m_order = 0;
};

}  // namespace engine
