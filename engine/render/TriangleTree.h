#pragma once
// A bounding-box tree over a mesh's triangles, in the mesh's own space, so that a line query
// tests the few triangles near the line instead of all of them. Boxes are padded a little, so
// a triangle the exact test would meet is never skipped.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TriangleTree {
public:
    // Builds over the triangles of `indices` (three per triangle) into `positions`; triangles
    // naming a vertex that is not there are left out.
    void Build(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices);
    bool empty() const { return m_nodes.empty(); }

    // Calls `hit(first)` with the first index (into the mesh's indices) of each triangle whose
    // box the segment p + t*d, t in [0, 1], may meet, until one call answers true; then true.
    template <class Hit>
    bool AnyOnSegment(const Vec3& p, const Vec3& d, Hit&& hit) const {
        if (m_nodes.empty()) return false;
        uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[stack[--top]];
            if (!SegmentMeetsBox(p, d, n.lo, n.hi)) continue;
            if (n.count > 0) {
                for (uint32_t i = n.first; i < n.first + n.count; ++i)
                    if (hit(m_triangles[i])) return true;
            } else if (top + 2 <= 64) {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        }
        return false;
    }

    // Slab test of the segment p + t*d, t in [0, 1], against the box [lo, hi].
    static bool SegmentMeetsBox(const Vec3& p, const Vec3& d, const Vec3& lo, const Vec3& hi);

private:
    struct Node {
        Vec3 lo{0.f}, hi{0.f};
        uint32_t first = 0;  // a leaf's first entry in m_triangles, or an inner node's left child
        uint32_t count = 0;  // triangles of a leaf; 0 for an inner node (children first, first + 1)
    };
    void BuildNode(uint32_t self, uint32_t begin, uint32_t end, int depth);
    // Reorders values[begin, end) as m_order says (entry i takes the value at m_order[i]).
    template <class T>
    void Permute(std::vector<T>& values, uint32_t begin, uint32_t end);

    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_triangles;  // first index of each triangle, grouped by leaf
    // Scratch of the build: each triangle's box and centre, by position in m_triangles.
    std::vector<Vec3> m_lo, m_hi, m_centre;
    std::vector<uint32_t> m_order;
    float m_pad = 0.f;
};

}  // namespace engine
