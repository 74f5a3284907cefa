/*
 * Finds which renderers' triangles a world-space segment crosses, going from cheap tests to exact
 * ones. RenderersOnSegments first rejects renderers by state and by a box around all the segments,
 * then tests each segment against the bounding sphere. What remains is carried into mesh space by
 * ToLocal and handed to SegmentCrossesMesh, which tries the mesh's box and then its triangles. The
 * single-segment list query goes through the same path, while SegmentCrossesRenderer runs the same
 * tests on one given renderer.
 */
#include "engine/render/RendererQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/render/InstanceList.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Segment p + t*d, t in [0, 1], against a sphere.
bool SegmentNearSphere(const Vec3& p, const Vec3& d, const Vec3& centre, float radius) {
    const float len2 = glm::dot(d, d);
    // The clamp keeps the closest point between the segment's ends. A zero-length segment takes t
    // = 0 and is tested as the point p, which avoids dividing by zero.
    const float t = len2 > 0.f ? std::clamp(glm::dot(centre - p, d) / len2, 0.f, 1.f) : 0.f;
    const Vec3 closest = p + t * d;
    return glm::dot(closest - centre, closest - centre) <= radius * radius;
}

// Moller-Trumbore, both faces, t in [0, 1].
bool SegmentHitsTriangle(const Vec3& p, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    // A determinant near zero means the segment runs parallel to the triangle's plane, or one of
    // them is degenerate; leave before dividing by it.
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    const Vec3 s = p - a;
    const float u = glm::dot(s, h) * inv;
    if (u < 0.f || u > 1.f) return false;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    // u and v are the weights of b and c, and a gets 1 - u - v. So u = 0.7 with v = 0.5 lies
    // inside the parallelogram but outside the triangle.
    if (v < 0.f || u + v > 1.f) return false;
    const float t = glm::dot(e2, q) * inv;
    return t >= 0.f && t <= 1.f;
}

// Meshes with fewer triangles are tested one by one; a tree would not pay.
constexpr size_t TREE_FROM_TRIANGLES = 16;

// The segment p + t*d in the mesh's own space against its triangles.
bool SegmentCrossesMesh(const Mesh& mesh, const Vec3& p, const Vec3& d) {
    const MeshBounds& box = mesh.bounds();
    if (!TriangleTree::SegmentMeetsBox(p, d, box.center - box.extents, box.center + box.extents)) return false;
    const auto& v = mesh.positions;
    const auto& idx = mesh.indices;
    if (mesh.triangleCount() < TREE_FROM_TRIANGLES) {
        // i + 2 < idx.size() leaves out an incomplete triple at the end and also copes with an
        // empty list.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            if (SegmentHitsTriangle(p, d, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]])) return true;
        return false;
    }
    // The callback's i is used as the position of a triangle's first index in idx, not as a
    // triangle number.
    return mesh.triangleTree().AnyOnSegment(
        p, d, [&](uint32_t i) { return SegmentHitsTriangle(p, d, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]); });
}

// Into the renderer's own space, where its box is tight and its triangles are stored.
void ToLocal(const Mat4& toLocal, const Vec3& a, const Vec3& b, Vec3& p, Vec3& d) {
    p = Vec3(toLocal * Vec4(a, 1.f));
    // Subtracting two transformed points cancels the translation, and b stays at t = 1, so the [0,
    // 1] range needs no rescaling for the object's scale.
    d = Vec3(toLocal * Vec4(b, 1.f)) - p;
}

}  // namespace

// Whether the renderer is enabled or active is not asked here, unlike in the list queries; a
// caller that cares must check it.
bool SegmentCrossesRenderer(const MeshRenderer& renderer, const Vec3& a, const Vec3& b) {
    const Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->indices.empty()) return false;
    const Vec4 sphere = renderer.WorldBoundingSphere();
    if (!SegmentNearSphere(a, b - a, Vec3(sphere), sphere.w)) return false;
    Vec3 p, d;
    ToLocal(renderer.transform()->worldToLocalMatrix(), a, b, p, d);
    return SegmentCrossesMesh(*mesh, p, d);
}

void RenderersOnSegment(const Vec3& a, const Vec3& b, std::vector<MeshRenderer*>& out) {
    const Segment one{a, b};
    RenderersOnSegments({&one, 1}, {&out, 1});
}

void RenderersOnSegments(std::span<const Segment> segments, std::span<std::vector<MeshRenderer*>> out) {
    ENGINE_ASSERT(out.size() >= segments.size(), "one result list per segment");
    if (segments.empty()) return;
    // The box around every segment: most renderers are far from all of them.
    Vec3 lo = segments[0].a, hi = segments[0].a;
    for (size_t s = 0; s < segments.size(); ++s) {
        // Clearing inside this loop empties only the lists that have a segment; surplus lists in
        // `out` keep their contents.
        out[s].clear();
        lo = glm::min(lo, glm::min(segments[s].a, segments[s].b));
        hi = glm::max(hi, glm::max(segments[s].a, segments[s].b));
    }
    // One pass number serves the whole loop, which lets ActiveChainStamp reuse parent chains
    // already walked for earlier renderers.
    const uint64_t pass = Transform::NewChainPass();
    for (MeshRenderer* r : InstanceList<MeshRenderer>::All()) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->indices.empty() || !r->enabled() || !r->gameObject()) continue;
        // Active in the hierarchy, and where: parents shared with earlier renderers are not
        // walked again.
        const uint64_t stamp = r->transform()->ActiveChainStamp(pass);
        if (stamp == 0) continue;
        const Vec4 sphere = r->WorldBoundingSphere(stamp);
        const Vec3 centre(sphere);
        // The sphere's own box against the joint box, per axis: centre.x = 10 with radius 2 starts
        // at 8, so hi.x = 7 rules the renderer out.
        if (glm::any(glm::lessThan(centre + sphere.w, lo)) || glm::any(glm::greaterThan(centre - sphere.w, hi))) continue;
        // The matrix is fetched at the first segment that passes the sphere test, then reused for
        // the others; renderers no segment comes near never need it.
        bool local = false;
        Mat4 toLocal;
        for (size_t s = 0; s < segments.size(); ++s) {
            const Segment& seg = segments[s];
            if (!SegmentNearSphere(seg.a, seg.b - seg.a, Vec3(sphere), sphere.w)) continue;
            if (!local) {
                toLocal = r->transform()->worldToLocalMatrix();
                local = true;
            }
            Vec3 p, d;
            ToLocal(toLocal, seg.a, seg.b, p, d);
            if (SegmentCrossesMesh(*mesh, p, d)) out[s].push_back(r);
        }
    }
}

}  // namespace engine
