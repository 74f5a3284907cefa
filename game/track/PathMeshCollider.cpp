/*
 * Uses the path mesh's version number to tell when the collider is out of date. Awake fills unset
 * references from its own object before the first Sync, and LateUpdate syncs again when the
 * version differs from the stored one.
 */
#include "game/track/PathMeshCollider.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplinePathMesh.h"

ENGINE_COMPONENT(PathMeshCollider)

void PathMeshCollider::Fields(engine::FieldVisitor& f) {
    f("m_PathMesh", m_PathMesh);
    f("m_Target", m_Target);
}

void PathMeshCollider::Awake() {
    if (!m_PathMesh) m_PathMesh = GetComponent<engine::SplinePathMesh>();
    if (!m_Target) m_Target = GetComponent<engine::MeshCollider>();
    Sync();
}

void PathMeshCollider::LateUpdate() {
    engine::SplinePathMesh* path = m_PathMesh.Get();
    if (path && path->version() != m_SyncedVersion) Sync();
}

void PathMeshCollider::Sync() {
    engine::SplinePathMesh* path = m_PathMesh.Get();
    engine::MeshCollider* target = m_Target.Get();
    if (!path || !target) return;
    // Version 0 is treated as not built yet. Building comes before the version is stored, so the
    // next LateUpdate does not repeat the copy.
    if (path->version() == 0) path->Build();
    m_SyncedVersion = path->version();
    const engine::MeshData& data = path->mesh();
    target->SetMesh(data.positions, data.indices);
}
