#pragma once
// Makes a spline path mesh solid: hands it to the MeshCollider on the same object, again after every
// rebuild, so the surface is ridden exactly where it is drawn.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class MeshCollider;
class SplinePathMesh;
}  // namespace engine

class PathMeshCollider : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;

    // Copies the current path mesh into the MeshCollider.
    void Sync();

    engine::Ref<engine::SplinePathMesh> m_PathMesh;
    engine::Ref<engine::MeshCollider> m_Target;

private:
    uint64_t m_SyncedVersion = 0;
};
