/*
 * Keeps one engine mesh of its own and refills it from the path mesh whenever the version changes.
 * Awake resolves the references and syncs once; LateUpdate then compares versions, so unchanged
 * frames copy nothing.
 */
#include "game/track/PathMeshRenderer.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplinePathMesh.h"

ENGINE_COMPONENT(PathMeshRenderer)

void PathMeshRenderer::Fields(engine::FieldVisitor& f) {
    f("m_PathMesh", m_PathMesh);
    f("m_Target", m_Target);
}

void PathMeshRenderer::Awake() {
    if (!m_PathMesh) m_PathMesh = GetComponent<engine::SplinePathMesh>();
    if (!m_Target) m_Target = GetComponent<engine::MeshRenderer>();
    Sync();
}

void PathMeshRenderer::LateUpdate() {
    engine::SplinePathMesh* path = m_PathMesh.Get();
    if (path && path->version() != m_SyncedVersion) Sync();
}

void PathMeshRenderer::Sync() {
    engine::SplinePathMesh* path = m_PathMesh.Get();
    engine::MeshRenderer* target = m_Target.Get();
    // Leaves the stored version untouched, so a path that is already built is tried again in later
    // frames until a renderer is there.
    if (!path || !target) return;
    if (path->version() == 0) path->Build();
    m_SyncedVersion = path->version();
    const engine::MeshData& data = path->mesh();
    if (!m_Mesh) m_Mesh = std::make_shared<engine::Mesh>(name() + " path");
    m_Mesh->positions = data.positions;
    m_Mesh->normals = data.normals;
    m_Mesh->uvs = data.uvs;
    m_Mesh->indices = data.indices;
    // The arrays were replaced directly, so the mesh must be told that its contents changed.
    m_Mesh->MarkDirty();
    // Later syncs refill the mesh the renderer already holds, so it is set again only if the
    // renderer has a different one.
    if (target->mesh() != m_Mesh.get()) target->SetMesh(m_Mesh);
}
