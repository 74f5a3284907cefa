#pragma once
// The drawing half of PathMeshGeometry: copies path mesh data into the renderer's mesh. Kept in
// its own file because the render and physics headers each define an engine::Bounds of their
// own and cannot share a translation unit.
#include <memory>

namespace engine {
class GameObject;
class Mesh;
struct MeshData;
}  // namespace engine

struct PathMeshRendererFeed {
    // Fills `mesh` (made on first use) from `data` and hands it to the object's MeshRenderer,
    // when it has one.
    static void Apply(engine::GameObject& owner, const engine::MeshData& data,
                      std::shared_ptr<engine::Mesh>& mesh);
};
