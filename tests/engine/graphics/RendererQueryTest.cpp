// Lines of sight against drawn meshes: the triangle tree offers every triangle a segment really
// crosses, and the renderer query follows moves and mesh edits through its kept poses and trees.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RendererQuery.h"
#include "engine/render/TriangleTree.h"

using namespace engine;

namespace {

// Whether the segment p + t*d, t in [0, 1], crosses the triangle, worked out in double.
bool CrossesInDouble(const Vec3& pf, const Vec3& df, const Vec3& af, const Vec3& bf, const Vec3& cf) {
    using D = glm::dvec3;
    // The points are widened before subtracting, so the edges carry no float rounding and the
    // result can serve as the reference for the tree.
    const D p(pf), d(df), a(af), e1 = D(bf) - a, e2 = D(cf) - a;
    const D h = glm::cross(d, e2);
    const double det = glm::dot(e1, h);
    // A determinant near zero means the segment runs parallel to the triangle, or that one of them
    // has no extent. It also keeps the divisions below from blowing up.
    if (std::abs(det) < 1e-15) return false;
    const D s = p - a;
    const double u = glm::dot(s, h) / det;
    const D q = glm::cross(s, e1);
    const double v = glm::dot(d, q) / det;
    const double t = glm::dot(e2, q) / det;
    // u and v place the hit within the triangle and t along the segment. The bounds are inclusive,
    // so edges, corners and end points count, and a hit from either side does too.
    return u >= 0 && v >= 0 && u + v <= 1 && t >= 0 && t <= 1;
}

// A bumpy sheet: many small triangles at many heights.
std::unique_ptr<Mesh> Terrain(int cells) {
    // A grid of (cells + 1)² vertices and 2 * cells² triangles: 40 cells give 1681 and 3200.
    auto mesh = std::make_unique<Mesh>("terrain");
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh->positions.push_back(Vec3(x, std::sin(x * 0.7f) * std::cos(z * 0.4f) * 2.f, z));
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices lie row by row, so adding row steps one z further. With 40 cells, the cell
            // at x = 2, z = 1 has i = 43 and row = 41, giving triangles 43, 84, 44 and 44, 84, 85.
            const uint32_t i = static_cast<uint32_t>(z * (cells + 1) + x), row = static_cast<uint32_t>(cells + 1);
            mesh->indices.insert(mesh->indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    // Positions and indices were filled directly, so the mesh must be told before its bounds and
    // tree are asked for.
    mesh->MarkDirty();
    return mesh;
}

}  // namespace

TEST(RendererQueryTest, TreeOffersEveryTriangleTheSegmentCrosses) {
    // A fixed seed, so a failing segment number points to the same segment in every run.
    std::mt19937 rng(7);
    std::unique_ptr<Mesh> meshes[] = {Terrain(40), ProceduralMesh::Sphere()};
    for (const auto& mesh : meshes) {
        const MeshBounds box = mesh->bounds();
        // Reaches past 1, so some end points fall outside the mesh's box and the tree also sees
        // segments that enter, leave or miss it.
        std::uniform_real_distribution<float> coord(-1.2f, 1.2f);
        auto inBox = [&] { return box.center + box.extents * Vec3(coord(rng), coord(rng), coord(rng)); };
        const TriangleTree& tree = mesh->triangleTree();
        const auto& v = mesh->positions;
        const auto& idx = mesh->indices;
        size_t crossings = 0, offeredTotal = 0;
        for (int n = 0; n < 3000; ++n) {
            // Random segments, and segments from a vertex to a vertex (edges and corners exactly).
            Vec3 a = inBox(), b = inBox();
            if (n % 3 == 0) {
                a = v[rng() % v.size()];
                b = v[rng() % v.size()];
            }
            std::set<uint32_t> offered;
            // Returning false asks the tree to go on, so the set collects every offer instead of
            // stopping at the first. The argument is the position of the triangle's first index, a
            // multiple of 3, matching i in the loop below.
            tree.AnyOnSegment(a, b - a, [&](uint32_t first) {
                offered.insert(first);
                return false;
            });
            offeredTotal += offered.size();
            // Brute force over all triangles. The tree may offer too many, but missing a real
            // crossing is an error.
            for (uint32_t i = 0; i + 2 < idx.size(); i += 3) {
                if (!CrossesInDouble(a, b - a, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]])) continue;
                ++crossings;
                ASSERT_TRUE(offered.count(i)) << mesh->name() << " segment " << n << " triangle " << i / 3;
            }
        }
        // Ensures that enough real crossings occurred for the assertion above to mean something.
        EXPECT_GT(crossings, 1000u) << mesh->name();
        // A tree that offered everything would pass the crossing check, so the average per segment
        // must stay below a quarter of the triangles, 800 of 3200 for the terrain.
        EXPECT_LT(offeredTotal, 3000u * mesh->triangleCount() / 4) << "the tree prunes " << mesh->name();
    }
}

TEST(RendererQueryTest, QueryFollowsMovesAndMeshEdits) {
    Runtime rt;
    // Held here as well as by the renderer, so that the test can edit the vertices later on.
    std::shared_ptr<Mesh> ball(ProceduralMesh::Sphere());  // diameter 1, far more triangles than a box
    auto* r = GameObject::Create("ball")->AddComponent<MeshRenderer>();
    r->SetMesh(ball);
    r->transform()->SetPosition(Vec3(0.f, 0.f, 10.f));
    // Through the centre; through the box's corner beside the sphere; far off.
    const Segment lines[] = {{Vec3(-5.f, 0.f, 10.f), Vec3(5.f, 0.f, 10.f)},
                             {Vec3(-5.f, 0.47f, 10.47f), Vec3(5.f, 0.47f, 10.47f)},
                             {Vec3(-5.f, 9.f, 10.f), Vec3(5.f, 9.f, 10.f)}};
    std::vector<MeshRenderer*> hits[3];
    // Asks the batch query and the single-renderer query the same question and requires equal
    // answers. The active check stands before the single query because that one is handed its
    // renderer directly.
    auto crossed = [&] {
        RenderersOnSegments(lines, hits);
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) {
            const bool one = r->isActiveAndEnabled() && SegmentCrossesRenderer(*r, lines[i].a, lines[i].b);
            EXPECT_EQ(!hits[i].empty(), one) << "line " << i << " alone";
            out.push_back(!hits[i].empty());
        }
        return out;
    };
    // The second line passes the centre at 0.47 * √2 = 0.66, outside the radius of 0.5 but inside
    // the box, so testing the box alone would wrongly report it.
    EXPECT_EQ(crossed(), (std::vector<bool>{true, false, false}));

    r->transform()->SetPosition(Vec3(0.f, 9.f, 10.f));
    EXPECT_EQ(crossed(), (std::vector<bool>{false, false, true})) << "moved onto the far line";
    r->transform()->SetPosition(Vec3(0.f, 0.f, 10.f));
    // Doubling the scale makes the radius 1, which now covers the 0.66 of the corner line.
    r->transform()->SetLocalScale(Vec3(2.f));
    EXPECT_EQ(crossed(), (std::vector<bool>{true, true, false})) << "grown over the corner line";

    r->transform()->SetLocalScale(Vec3(1.f));
    // Shrinks the radius to 0.05 and shifts the centre onto the corner line, so the line through
    // the old centre no longer hits. The transform stays put, so only the mesh edit can change the
    // answer.
    for (Vec3& p : ball->positions) p = p * 0.1f + Vec3(0.f, 0.47f, 0.47f);
    ball->MarkDirty();
    EXPECT_EQ(crossed(), (std::vector<bool>{false, true, false})) << "the mesh shrunk onto the corner line";

    r->gameObject()->SetActive(false);
    EXPECT_EQ(crossed(), (std::vector<bool>{false, false, false})) << "an inactive renderer is never crossed";
}
