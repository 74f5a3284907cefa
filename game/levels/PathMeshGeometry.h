#pragma once
// Gives the path mesh swept on this object (SplinePathMesh) a body: the same triangles go to the
// object's MeshRenderer, so the track is drawn, and to its MeshCollider, so the ball and the hook
// touch exactly what the player sees. Either one may be missing (a visual-only rail, an invisible
// kill floor). Track pieces carry their ground, rails, ceilings and kill floor this way.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Mesh;
class SplinePathMesh;
}  // namespace engine

class PathMeshGeometry : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    // Follows a path mesh that rebuilds itself (auto update) after the spline changed.
    void LateUpdate() override;

    // The drawn mesh, null before Awake or without a path mesh.
    engine::Mesh* mesh() const { return m_Mesh.get(); }

private:
    void Feed(engine::SplinePathMesh& pathMesh);

    std::shared_ptr<engine::Mesh> m_Mesh;
    uint64_t m_FedVersion = 0;
    uint64_t m_SeenBuilds = 0;  // SplinePathMesh::BuildsSoFar() at the last look
};
