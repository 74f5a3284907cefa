/*
 * Copies path mesh arrays into a drawable mesh and gives it to the owner's renderer, leaving
 * `mesh` untouched when there is none.
 */
#include "game/levels/PathMeshRendererFeed.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/MeshData.h"

void PathMeshRendererFeed::Apply(engine::GameObject& owner, const engine::MeshData& data,
                                 std::shared_ptr<engine::Mesh>& mesh) {
    auto* renderer = owner.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Callers keep this pointer between calls, so a rebuild refills the same mesh.
    if (!mesh) mesh = std::make_shared<engine::Mesh>(owner.name);
    mesh->positions = data.positions;
    mesh->normals = data.normals;
    mesh->uvs = data.uvs;
    mesh->indices = data.indices;
    mesh->MarkDirty();
    renderer->SetMesh(mesh);
}
