#include "game/levels/PathMeshGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplinePathMesh.h"
#include "game/levels/PathMeshRendererFeed.h"

ENGINE_COMPONENT(PathMeshGeometry)

void PathMeshGeometry::Fields(engine::FieldVisitor&) {}

void PathMeshGeometry::Awake() {
    engine::SplinePathMesh* pathMesh = GetComponent<engine::SplinePathMesh>();
    if (!pathMesh) {
        engine::Log::Error("PathMeshGeometry on '", gameObject()->name,
                           "' has no SplinePathMesh; nothing to show");
        return;
    }
    // The path mesh builds in its own Awake; when it comes later in the list, build it now.
    if (pathMesh->version() == 0) pathMesh->Build();
    Feed(*pathMesh);
}

void PathMeshGeometry::LateUpdate() {
    engine::SplinePathMesh* pathMesh = GetComponent<engine::SplinePathMesh>();
    if (pathMesh && pathMesh->version() != m_FedVersion) Feed(*pathMesh);
}

void PathMeshGeometry::Feed(engine::SplinePathMesh& pathMesh) {
    m_FedVersion = pathMesh.version();
    const engine::MeshData& data = pathMesh.mesh();
    PathMeshRendererFeed::Apply(*gameObject(), data, m_Mesh);
    if (auto* collider = GetComponent<engine::MeshCollider>())
        collider->SetMesh(data.positions, data.indices);
}
