#include "engine/physics/MeshTree.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
uint64_t HashBytes(const void* data, size_t size, uint64_t h) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;  // FNV-1a
    return h;
}

// Live trees by a hash of their data; a hash names a few at most.
std::unordered_multimap<uint64_t, std::weak_ptr<MeshTree>>& Trees() {
    static std::unordered_multimap<uint64_t, std::weak_ptr<MeshTree>> trees;
    return trees;
}

// The trees used last stay built a while after their colliders go, so the next level (a scene
// switch rebuilds the level from the same pieces) finds them instead of building them again.
constexpr size_t KEPT_TREES = 128;
struct RecentTrees {
    std::vector<std::shared_ptr<MeshTree>> ring;
    size_t next = 0;
    void Use(const std::shared_ptr<MeshTree>& tree) {
        // A level of many copies of one piece keeps one slot for it, not the whole ring.
        if (std::find(ring.begin(), ring.end(), tree) != ring.end()) return;
        if (ring.size() < KEPT_TREES) {
            ring.push_back(tree);
        } else {
            ring[next] = tree;
            next = (next + 1) % KEPT_TREES;
        }
    }
};
RecentTrees& Recent() {
    static RecentTrees recent;
    return recent;
}

template <class T>
bool SameData(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}
}  // namespace

MeshTree::MeshTree(std::vector<float> positions, std::vector<int> indices)
    : m_positions(std::move(positions)), m_indices(std::move(indices)) {
    m_mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(m_indices.size() / 3), m_indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(m_positions.size() / 3), m_positions.data(), static_cast<int>(3 * sizeof(float)));
    m_owner = std::make_unique<btBvhTriangleMeshShape>(m_mesh.get(), true);
    // Every later shape over this data starts from the owner's bounds: without them Bullet walks
    // all the triangles six times for each shape it makes.
    m_mesh->setPremadeAabb(m_owner->getLocalAabbMin(), m_owner->getLocalAabbMax());
}

MeshTree::~MeshTree() = default;

std::unique_ptr<btBvhTriangleMeshShape> MeshTree::NewShape() const {
    // The same data gives the same bounds, so the owner's tree fits this shape exactly.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(m_mesh.get(), true, false);
    shape->setOptimizedBvh(m_owner->getOptimizedBvh());
    return shape;
}

std::shared_ptr<MeshTree> MeshTree::For(std::vector<float>& positions, std::vector<int>& indices) {
    const uint64_t key = HashBytes(indices.data(), indices.size() * sizeof(int),
                                   HashBytes(positions.data(), positions.size() * sizeof(float), 14695981039346656037ull));
    auto& trees = Trees();
    auto [first, last] = trees.equal_range(key);
    for (auto it = first; it != last;) {
        std::shared_ptr<MeshTree> tree = it->second.lock();
        if (!tree) {
            it = trees.erase(it);
            continue;
        }
        if (SameData(tree->m_positions, positions) && SameData(tree->m_indices, indices)) {
            Recent().Use(tree);
            return tree;
        }
        ++it;
    }
    auto tree = std::make_shared<MeshTree>(std::move(positions), std::move(indices));
    trees.emplace(key, tree);
    Recent().Use(tree);
    return tree;
}

}  // namespace engine
