/*
 * Hands the triangles of a path mesh to the renderer and the collider on the same object. Awake
 * does the first hand-over, and LateUpdate repeats it when this object's path mesh has a new
 * version. Two numbers keep that cheap: a build count shared by all path meshes and the version
 * last fed.
 */
#include "game/levels/PathMeshGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplinePathMesh.h"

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
    // Read after the possible Build above, so that build does not count as news in the first
    // LateUpdate.
    m_SeenBuilds = engine::SplinePathMesh::BuildsSoFar();
}

void PathMeshGeometry::LateUpdate() {
    // Track pieces stand still: most frames no path mesh anywhere built anything new.
    if (engine::SplinePathMesh::BuildsSoFar() == m_SeenBuilds) return;
    m_SeenBuilds = engine::SplinePathMesh::BuildsSoFar();
    engine::SplinePathMesh* pathMesh = GetComponent<engine::SplinePathMesh>();
    // The shared count also rises when some other path mesh builds, so the version decides whether
    // this object has anything to copy.
    if (pathMesh && pathMesh->version() != m_FedVersion) Feed(*pathMesh);
}

void PathMeshGeometry::Feed(engine::SplinePathMesh& pathMesh) {
    m_FedVersion = pathMesh.version();
    const engine::MeshData& data = pathMesh.mesh();
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        // One mesh is made and then refilled on later feeds, so the pointer returned by mesh()
        // stays the same across rebuilds.
        if (!m_Mesh) m_Mesh = std::make_shared<engine::Mesh>(gameObject()->name);
        m_Mesh->positions = data.positions;
        m_Mesh->normals = data.normals;
        m_Mesh->uvs = data.uvs;
        m_Mesh->indices = data.indices;
        m_Mesh->MarkDirty();
        renderer->SetMesh(m_Mesh);
    }
    if (auto* collider = GetComponent<engine::MeshCollider>())
        collider->SetMesh(data.positions, data.indices);
}
