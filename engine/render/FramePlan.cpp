/*
 * Turns the camera and the live drawables into sorted draw lists for one frame. Build derives the
 * view and frustum planes first, because CollectMeshes culls against the planes and CollectDynamic
 * hands the view to the drawables. Both add to the shared blended list and take tie-break numbers
 * from m_order, so meshes must be collected before the dynamic batches, which are numbered after
 * them. Sorting comes last, once the lists are complete.
 */
#include "engine/render/FramePlan.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/DynamicDrawable.h"
#include "engine/render/InstanceList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void FramePlan::Build(const Camera& camera) {
    const Transform* t = camera.transform();
    view.position = t->position();
    const Quat rot = t->rotation();
    view.forward = rot * Vec3(0, 0, 1);
    view.right = rot * Vec3(1, 0, 0);
    view.up = rot * Vec3(0, 1, 0);
    viewMatrix = camera.viewMatrix();
    projection = camera.projectionMatrix();
    view.viewProjection = projection * viewMatrix;

    // Frustum planes (Gribb-Hartmann) from the clip matrix, normalised so distances are in units.
    const Mat4 m = glm::transpose(view.viewProjection);
    // After the transpose, m[i] is row i of the clip matrix. A point is inside when -w <= x <= w,
    // so w + x >= 0 gives row 3 plus row 0, and the other planes follow the same pattern with
    // normals pointing inward.
    m_planes[0] = m[3] + m[0];
    m_planes[1] = m[3] - m[0];
    m_planes[2] = m[3] + m[1];
    m_planes[3] = m[3] - m[1];
    m_planes[4] = m[3] + m[2];
    m_planes[5] = m[3] - m[2];
    for (Vec4& p : m_planes) p /= glm::length(Vec3(p));

    opaque.clear();
    transparentMeshes.clear();
    opaqueBatches.clear();
    blended.clear();
    geometry.Clear();
    stats = {};
    m_order = 0;
    CollectMeshes();
    CollectDynamic();

    // Opaque: fewer state changes when equal materials and meshes follow each other.
    std::sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // std::sort is not stable, so the collection order settles ties between equal pairs.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.order < b.order;
    });
    // Only these small entries are sorted. They hold indices, so transparentMeshes and
    // geometry.batches must keep the order they were filled in.
    std::sort(blended.begin(), blended.end(), [](const BlendedDraw& a, const BlendedDraw& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
}

void FramePlan::CollectMeshes() {
    for (MeshRenderer* r : InstanceList<MeshRenderer>::All()) {
        if (!r->isActiveAndEnabled() || !r->mesh()) continue;
        ++stats.meshRenderers;
        const Mat4 model = r->transform()->localToWorldMatrix();
        const MeshBounds& b = r->mesh()->bounds();
        const Vec3 centre = Vec3(model * Vec4(b.center, 1.f));
        // The longest axis scales the bounding sphere: with scale (1, 3, 2), a radius of 0.5
        // becomes 1.5.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = b.Radius() * scale;
        bool visible = true;
        // A sphere is dropped once it lies wholly outside one plane; one that straddles a plane is
        // kept.
        for (const Vec4& p : m_planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) {
                visible = false;
                break;
            }
        if (!visible) {
            ++stats.culled;
            continue;
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const float depth = view.Depth(centre);
        // Each material slot draws the whole mesh, so 100 triangles with two materials count as
        // 200.
        for (size_t i = 0; i < r->materialCount(); ++i) {
            Material* mat = r->MaterialAt(i);
            MeshDraw d{r->mesh(), mat, model, normalMatrix, depth, m_order++};
            stats.triangles += static_cast<uint32_t>(r->mesh()->triangleCount());
            if (mat->isTransparent()) {
                // The size before the push is the index the mesh is about to get.
                blended.push_back({true, static_cast<uint32_t>(transparentMeshes.size()), depth, d.order});
                transparentMeshes.push_back(d);
            } else {
                opaque.push_back(d);
            }
        }
    }
}

void FramePlan::CollectDynamic() {
    for (DynamicDrawable* d : InstanceList<DynamicDrawable>::All()) {
        if (!d->isActiveAndEnabled()) continue;
        d->AppendGeometry(geometry, view);
    }
    // Batches are read only after every drawable has appended, since a later one may extend the
    // last batch and raise its depth.
    for (uint32_t i = 0; i < geometry.batches.size(); ++i) {
        const GeometryBatch& b = geometry.batches[i];
        if (b.indexCount == 0) continue;
        stats.triangles += b.indexCount / 3;
        if (b.blend == BlendMode::Opaque) {
            opaqueBatches.push_back(i);
        } else {
            // Batch orders start at 0, so after 5 mesh draws batch 2 gets order 7, and at equal
            // depth meshes go first.
            blended.push_back({false, i, b.sortDepth, m_order + b.order});
        }
    }
}

}  // namespace engine
