#pragma once
// Builds a camera-facing strip through a polyline: the shared geometry of lines, ropes and
// trails. u runs along the length (in texture repeats), v across (0 one edge, 1 the other).
#include <vector>

#include "engine/render/GeometryBuffer.h"

namespace engine {

struct RibbonPoint {
    Vec3 position;
    float width;
    Vec4 color;
};

class Ribbon {
public:
    // Appends the strip to the current batch of `out`; `tiling` is texture repeats per unit of
    // length. Fewer than two distinct points draw nothing.
    static void Append(GeometryBuffer& out, const ViewInfo& view, const RibbonPoint* points, size_t count,
                       float tiling);
};

}  // namespace engine
