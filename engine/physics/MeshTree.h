#pragma once
// One Bullet triangle tree per distinct static mesh: colliders whose scaled triangles are the same
// (the same track piece placed twice) share the vertex data and the tree instead of each building
// its own. The data and the tree live as long as a collider uses them.
#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class MeshTree {
public:
    MeshTree(std::vector<float> positions, std::vector<int> indices);
    ~MeshTree();
    MeshTree(const MeshTree&) = delete;
    MeshTree& operator=(const MeshTree&) = delete;

    // The tree for these scaled positions (x, y, z each) and triangle indices: the one a live
    // collider already uses for the same triangles, else a new one (taking the vectors).
    static std::shared_ptr<MeshTree> For(std::vector<float>& positions, std::vector<int>& indices);

    // A shape over the shared data and tree; it must not outlive this tree.
    std::unique_ptr<btBvhTriangleMeshShape> NewShape() const;

private:
    std::vector<float> m_positions;
    std::vector<int> m_indices;
    std::unique_ptr<btTriangleIndexVertexArray> m_mesh;
    // Built the usual way and owning the tree the other shapes read.
    std::unique_ptr<btBvhTriangleMeshShape> m_owner;
};

}  // namespace engine
