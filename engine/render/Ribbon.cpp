/*
 * Turns a polyline into a strip of quads that faces the camera. Each point yields two vertices,
 * pushed apart at right angles to both the line and the view direction, and two triangles join
 * them to the previous pair. Texture u grows with the distance covered.
 */
#include "engine/render/Ribbon.h"

namespace engine {

void Ribbon::Append(GeometryBuffer& out, const ViewInfo& view, const RibbonPoint* points, size_t count,
                    float tiling) {
    if (count < 2) return;
    float u = 0.f;
    Vec3 lastSide = view.up;
    uint32_t prevA = 0, prevB = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = points[i].position;
        const Vec3& before = points[i == 0 ? 0 : i - 1].position;
        const Vec3& after = points[i + 1 < count ? i + 1 : i].position;
        // Neighbours on both sides give the direction, so joints turn smoothly; an end point uses
        // itself in place of the missing one.
        Vec3 tangent = after - before;
        // Points 2 units apart with tiling 0.5 advance u by 1, one full repeat.
        if (i > 0) u += glm::length(p - before) * tiling;
        Vec3 side = glm::cross(tangent, view.position - p);
        const float len = glm::length(side);
        // Seen end-on (or a repeated point) there is no good side: keep the last one.
        side = len > 1e-6f ? side / len : lastSide;
        lastSide = side;
        const Vec3 half = side * (points[i].width * 0.5f);
        const uint32_t a = out.AddVertex(p - half, Vec2(u, 0.f), points[i].color);
        const uint32_t b = out.AddVertex(p + half, Vec2(u, 1.f), points[i].color);
        if (i > 0) {
            out.AddTriangle(prevA, prevB, b);
            out.AddTriangle(prevA, b, a);
        }
        prevA = a;
        prevB = b;
    }
}

}  // namespace engine
