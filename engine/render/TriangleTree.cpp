/*
 * Builds a binary tree of bounding boxes over a mesh's triangles. Build computes a box and centre
 * for each usable triangle, then BuildNode splits the range recursively, reordering the triangle
 * list so that each leaf owns one contiguous run. The per-triangle boxes and centres are scratch
 * that is dropped once the tree stands. Queries walk the nodes and use SegmentMeetsBox to discard
 * whole subtrees.
 */
#include "engine/render/TriangleTree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {
constexpr uint32_t LEAF_SIZE = 4;
constexpr int MAX_DEPTH = 30;  // two entries a level on a 64-deep stack
}  // namespace

bool TriangleTree::SegmentMeetsBox(const Vec3& p, const Vec3& d, const Vec3& lo, const Vec3& hi) {
    float tMin = 0.f, tMax = 1.f;
    for (int i = 0; i < 3; ++i) {
        // A segment nearly parallel to this slab would divide by almost zero, so it is enough to
        // ask whether its start lies between the planes.
        if (std::abs(d[i]) < 1e-9f) {
            if (p[i] < lo[i] || p[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - p[i]) / d[i], t1 = (hi[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // Narrows the stretch of t inside all slabs so far: [0.2, 0.6] followed by [0.7, 0.9]
        // leaves 0.7 > 0.6, a miss.
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    return true;
}

void TriangleTree::Build(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
    m_nodes.clear();
    m_triangles.clear();
    m_lo.clear();
    m_hi.clear();
    m_centre.clear();
    Vec3 lo(0.f), hi(0.f);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        const Vec3 tlo = glm::min(glm::min(positions[a], positions[b]), positions[c]);
        const Vec3 thi = glm::max(glm::max(positions[a], positions[b]), positions[c]);
        lo = m_triangles.empty() ? tlo : glm::min(lo, tlo);
        hi = m_triangles.empty() ? thi : glm::max(hi, thi);
        // Stores the position in `indices`, not a running triangle number, so skipped triangles do
        // not shift the others.
        m_triangles.push_back(static_cast<uint32_t>(i));
        m_lo.push_back(tlo);
        m_hi.push_back(thi);
        m_centre.push_back((tlo + thi) * 0.5f);
    }
    if (m_triangles.empty()) return;
    // Far more than the rounding of the slab and triangle tests at this mesh's size.
    const Vec3 reach = glm::max(glm::abs(lo), glm::abs(hi));
    m_pad = 1e-4f * std::max({reach.x, reach.y, reach.z, 1.f});
    m_nodes.reserve(2 * m_triangles.size() / LEAF_SIZE + 2);
    m_nodes.emplace_back();
    BuildNode(0, 0, static_cast<uint32_t>(m_triangles.size()), 0);
    m_lo.clear();
    m_hi.clear();
    m_centre.clear();
    m_order.clear();
}

// Fills node `self` with triangles [begin, end); an inner node's two children go side by side
// at the back of m_nodes.
void TriangleTree::BuildNode(uint32_t self, uint32_t begin, uint32_t end, int depth) {
    Vec3 lo = m_lo[begin], hi = m_hi[begin], clo = m_centre[begin], chi = m_centre[begin];
    for (uint32_t i = begin + 1; i < end; ++i) {
        lo = glm::min(lo, m_lo[i]);
        hi = glm::max(hi, m_hi[i]);
        clo = glm::min(clo, m_centre[i]);
        chi = glm::max(chi, m_centre[i]);
    }
    m_nodes[self].lo = lo - Vec3(m_pad);
    m_nodes[self].hi = hi + Vec3(m_pad);
    const Vec3 spread = chi - clo;
    // When all centres coincide no axis can separate them, so the node becomes a leaf even if it
    // holds more than LEAF_SIZE triangles.
    if (end - begin <= LEAF_SIZE || depth >= MAX_DEPTH || std::max({spread.x, spread.y, spread.z}) <= 0.f) {
        m_nodes[self].first = begin;
        m_nodes[self].count = end - begin;
        return;
    }
    // Halves by count along the axis the centres spread most on.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const uint32_t mid = begin + (end - begin) / 2;
    m_order.resize(end - begin);
    std::iota(m_order.begin(), m_order.end(), begin);
    // A partial sort is enough: the smaller half must land before `mid`, in no particular order.
    std::nth_element(m_order.begin(), m_order.begin() + (mid - begin), m_order.end(),
                     [&](uint32_t a, uint32_t b) { return m_centre[a][axis] < m_centre[b][axis]; });
    // All four arrays share one index and must move together, before the recursion overwrites
    // m_order.
    Permute(m_triangles, begin, end);
    Permute(m_lo, begin, end);
    Permute(m_hi, begin, end);
    Permute(m_centre, begin, end);
    // Children are reached by index because emplace_back may move the nodes and leave a reference
    // dangling.
    const uint32_t left = static_cast<uint32_t>(m_nodes.size());
    m_nodes[self].first = left;
    m_nodes[self].count = 0;
    m_nodes.emplace_back();
    m_nodes.emplace_back();
    BuildNode(left, begin, mid, depth + 1);
    BuildNode(left + 1, mid, end, depth + 1);
}

template <class T>
void TriangleTree::Permute(std::vector<T>& values, uint32_t begin, uint32_t end) {
    // Copies the range first, since writing in place would overwrite values still to be read.
    const std::vector<T> before(values.begin() + begin, values.begin() + end);
    for (uint32_t i = 0; i < end - begin; ++i) values[begin + i] = before[m_order[i] - begin];
}

}  // namespace engine
