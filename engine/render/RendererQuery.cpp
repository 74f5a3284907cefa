#include "engine/render/RendererQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/InstanceList.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Segment p + t*d, t in [0, 1], against a sphere.
bool SegmentNearSphere(const Vec3& p, const Vec3& d, const Vec3& centre, float radius) {
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0.f ? std::clamp(glm::dot(centre - p, d) / len2, 0.f, 1.f) : 0.f;
    const Vec3 closest = p + t * d;
    return glm::dot(closest - centre, closest - centre) <= radius * radius;
}

// Slab test of the segment against a box given by centre and half size.
bool SegmentHitsBox(const Vec3& p, const Vec3& d, const MeshBounds& box) {
    float tMin = 0.f, tMax = 1.f;
    for (int i = 0; i < 3; ++i) {
        const float lo = box.center[i] - box.extents[i], hi = box.center[i] + box.extents[i];
        if (std::abs(d[i]) < 1e-9f) {
            if (p[i] < lo || p[i] > hi) return false;
            continue;
        }
        float t0 = (lo - p[i]) / d[i], t1 = (hi - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    return true;
}

// Moller-Trumbore, both faces, t in [0, 1].
bool SegmentHitsTriangle(const Vec3& p, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    const Vec3 s = p - a;
    const float u = glm::dot(s, h) * inv;
    if (u < 0.f || u > 1.f) return false;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    const float t = glm::dot(e2, q) * inv;
    return t >= 0.f && t <= 1.f;
}

}  // namespace

bool SegmentCrossesRenderer(const MeshRenderer& renderer, const Vec3& a, const Vec3& b) {
    const Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->indices.empty()) return false;
    const Vec4 sphere = renderer.WorldBoundingSphere();
    if (!SegmentNearSphere(a, b - a, Vec3(sphere), sphere.w)) return false;
    // Into the mesh's own space, where its box is tight and its triangles are stored.
    const Mat4 toLocal = renderer.transform()->worldToLocalMatrix();
    const Vec3 p = Vec3(toLocal * Vec4(a, 1.f));
    const Vec3 d = Vec3(toLocal * Vec4(b, 1.f)) - p;
    if (!SegmentHitsBox(p, d, mesh->bounds())) return false;
    const auto& v = mesh->positions;
    const auto& idx = mesh->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        if (SegmentHitsTriangle(p, d, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]])) return true;
    return false;
}

void RenderersOnSegment(const Vec3& a, const Vec3& b, std::vector<MeshRenderer*>& out) {
    out.clear();
    for (MeshRenderer* r : InstanceList<MeshRenderer>::All())
        if (r->isActiveAndEnabled() && SegmentCrossesRenderer(*r, a, b)) out.push_back(r);
}

}  // namespace engine
