#pragma once
// Draws a spline path mesh: hands it to the MeshRenderer on the same object, again after every rebuild.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class MeshRenderer;
class SplinePathMesh;
}  // namespace engine

class PathMeshRenderer : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;

    // Copies the current path mesh into the MeshRenderer.
    void Sync();

    engine::Ref<engine::SplinePathMesh> m_PathMesh;
    engine::Ref<engine::MeshRenderer> m_Target;

private:
    std::shared_ptr<engine::Mesh> m_Mesh;
    uint64_t m_SyncedVersion = 0;
};
