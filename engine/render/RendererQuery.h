#pragma once
// Which drawn meshes a line of sight passes through: exact against each mesh's triangles, after
// a bounding-sphere and box test. For views that must keep a subject in sight (fading what comes
// between the camera and it); colliders are not involved, so purely visual pieces count too.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class MeshRenderer;

// Appends to `out` every active, enabled mesh renderer whose mesh the segment from `a` to `b`
// crosses. `out` is cleared first; the caller keeps it, so a steady query does not allocate.
void RenderersOnSegment(const Vec3& a, const Vec3& b, std::vector<MeshRenderer*>& out);

// A line of sight from a to b.
struct Segment {
    Vec3 a{0.f}, b{0.f};
};

// RenderersOnSegment for several segments at once: out[i] gets what segments[i] crosses (the
// same renderers in the same order), each renderer's pose worked out once for all of them.
// `out` must have one list per segment.
void RenderersOnSegments(std::span<const Segment> segments, std::span<std::vector<MeshRenderer*>> out);

// True when the segment crosses the renderer's mesh (in the renderer's world pose).
bool SegmentCrossesRenderer(const MeshRenderer& renderer, const Vec3& a, const Vec3& b);

}  // namespace engine
