/*
 * Checks the meshes that SplinePathMesh builds along a spline: their counts, winding, placement,
 * and when they are rebuilt. The fixture's track is a climbing S, which some tests replace with
 * simpler points where exact numbers are wanted. MakeMesh attaches the component, hands it the
 * track and the settings and builds once, so a test that changes the clip range or a setting later
 * has to call Build again before reading the mesh. Vertices lie ring after ring along the path,
 * and the tests rely on that order when they pick out a ring by index.
 */
#include "SplineFixture.h"
#include "engine/spline/SplinePathMesh.h"

using namespace engine;
using namespace splinetest;

namespace {
// Every triangle's winding agrees with its vertices' normals (front faces point along them).
void ExpectWindingMatchesNormals(const MeshData& m) {
    // Whole triangles only; otherwise the loop would read past the end of the indices.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // Stops this helper before a bad index is used to read positions and normals.
        ASSERT_LT(std::max({a, b, c}), m.positions.size());
        // Its length is twice the triangle's area, so a triangle with no area gives 0 and fails
        // the check below as well.
        const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Left unnormalised, since only the sign of the dot product counts.
        const Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
        EXPECT_GT(glm::dot(face, normal), 0.f) << "triangle " << i / 3;
    }
}

struct PathMeshTest : SplineTest {
    // A gentle S along +z that also climbs.
    SplineComputer* track =
        MakeSpline({{0, 0, 0}, {2, 0, 5}, {0, 1, 10}, {-1, 2, 15}}, SplineType::CatmullRom, false, "track");
    // Without `on`, the mesh gets an object of its own; passing the track's object puts spline and
    // mesh under the same transform.
    SplinePathMesh* MakeMesh(const SplinePathMesh::Settings& settings, GameObject* on = nullptr) {
        auto* m = (on ? on : GameObject::Create("mesh"))->AddComponent<SplinePathMesh>();
        m->SetSpline(track);
        m->settings() = settings;
        m->Build();
        return m;
    }
};
}  // namespace

TEST_F(PathMeshTest, CountsAndWindingPerShape) {
    struct Case {
        const char* what;
        PathMeshShape shape;
        float thickness;
        int sides;
        bool flip;
        size_t vertices, indices;  // for 5 rings
    };
    // Five rings leave four gaps, and a quad takes 6 indices. A strip has 2 vertices a ring and
    // one quad a gap. The slab has 8 a ring for four bands, plus 4 vertices and one quad for each
    // cap: 48 vertices and 108 indices. A tube repeats its first vertex at the seam, so 6 sides
    // need 7 a ring: 35 vertices and 144 indices.
    const Case cases[] = {
        {"flat strip", PathMeshShape::Strip, 0.f, 0, false, 5 * 2, 4 * 6},
        {"strip flipped", PathMeshShape::Strip, 0.f, 0, true, 5 * 2, 4 * 6},
        {"slab: four bands and two caps", PathMeshShape::Strip, 0.3f, 0, false, 5 * 8 + 8, 4 * 24 + 12},
        {"tube, its seam doubled", PathMeshShape::Tube, 0.f, 6, false, 5 * 7, 4 * 6 * 6},
        {"tube seen from inside", PathMeshShape::Tube, 0.f, 3, true, 5 * 4, 4 * 3 * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplinePathMesh::Settings s;
        s.shape = c.shape;
        s.thickness = c.thickness;
        s.sides = c.sides;
        s.flipFaces = c.flip;
        // A fixed ring count keeps the expected numbers independent of how finely the spline is
        // sampled.
        s.rings = 5;
        const MeshData& m = MakeMesh(s)->mesh();
        EXPECT_EQ(m.positions.size(), c.vertices);
        EXPECT_EQ(m.normals.size(), c.vertices);
        EXPECT_EQ(m.uvs.size(), c.vertices);
        EXPECT_EQ(m.indices.size(), c.indices);
        // This holds for the flipped rows too, so flipping has to turn the normals together with
        // the winding.
        ExpectWindingMatchesNormals(m);
    }
}

TEST_F(PathMeshTest, FlatStripFacesUpAndSpansItsWidth) {
    // The path bends but stays at y = 0, so straight up is the right normal all along it.
    track->SetPoints(Points({{0, 0, 0}, {0, 0, 4}, {3, 0, 10}}));
    // Shape, thickness and ring count keep their defaults; the checks below show that these give a
    // flat strip.
    SplinePathMesh::Settings s;
    s.width = 2.f;
    s.uvTiling = {1.f, 0.5f};
    const MeshData& m = MakeMesh(s)->mesh();
    ASSERT_GE(m.positions.size(), 4u);
    for (const Vec3& n : m.normals) EXPECT_LT(glm::distance(n, Vec3(0, 1, 0)), 1e-5f);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        // A positive y means that the triangle faces up, judged from its winding alone and not
        // from the stored normals.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
    }
    // Vertices k and k + 1 are the two edges of one ring, so their distance is the strip's width.
    for (size_t k = 0; k + 1 < m.positions.size(); k += 2)
        EXPECT_NEAR(glm::distance(m.positions[k], m.positions[k + 1]), 2.f, 1e-4f);
    // v runs along the path at half a repeat per unit.
    EXPECT_FLOAT_EQ(m.uvs.front().y, 0.f);
    // A path 12 units long would end at v = 6.
    EXPECT_NEAR(m.uvs.back().y, 0.5f * track->CalculateLength(), 1e-3f);
    // One ring per spline sample when no ring count is set.
    std::vector<double> percents;
    track->SamplePercents(0.0, 1.0, percents);
    EXPECT_EQ(m.positions.size(), 2 * percents.size());
}

TEST_F(PathMeshTest, TubeSurroundsTheCurveAtItsRadiusTimesPointSize) {
    // Edited as a copy; the track sees the new sizes only through SetPoints.
    auto points = track->points();
    for (auto& p : points) p.size = 2.f;
    track->SetPoints(points);
    SplinePathMesh::Settings s;
    s.shape = PathMeshShape::Tube;
    s.radius = 0.25f;
    s.sides = 12;
    s.rings = 9;
    const MeshData& m = MakeMesh(s)->mesh();
    // Nine rings span eight gaps, so ring k sits at percent k / 8: ring 4 is at 0.5.
    for (size_t k = 0; k < 9; ++k) {
        const Vec3 center = track->EvaluatePosition(static_cast<double>(k) / 8.0);
        for (size_t j = 0; j <= 12; ++j) {
            // 12 sides make 13 vertices a ring with the doubled seam, so ring 2, side 3 is vertex
            // 29.
            const size_t v = k * 13 + j;
            // Radius 0.25 times point size 2.
            EXPECT_NEAR(glm::distance(m.positions[v], center), 0.5f, 1e-4f);
            EXPECT_GT(glm::dot(m.normals[v], m.positions[v] - center), 0.f);  // outward
        }
    }
}

TEST_F(PathMeshTest, VerticesAreInTheLocalSpaceOfTheMeshObjectAndFollowTheClipRange) {
    track->transform()->SetPosition({10, 0, 0});
    SplinePathMesh::Settings s;
    s.rings = 3;
    s.offset = {0.f, 0.5f, 0.f};
    SplinePathMesh* onTrack = MakeMesh(s, track->gameObject());
    onTrack->SetClipRange(0.25, 0.75);
    // MakeMesh built the whole path, so the clip range needs this second build to show.
    onTrack->Build();
    const MeshData& m = onTrack->mesh();
    ASSERT_EQ(m.positions.size(), 6u);
    const SplineSample first = track->Evaluate(0.25), last = track->Evaluate(0.75);
    // The middle of a ring's two edges is its centre, which makes the check independent of the
    // strip's width.
    const Vec3 firstMid = 0.5f * (m.positions[0] + m.positions[1]);
    // Three rings of two vertices, so the last ring is 4 and 5.
    const Vec3 lastMid = 0.5f * (m.positions[4] + m.positions[5]);
    // The offset runs along the sample's own up direction, here half a unit from the curve.
    EXPECT_LT(glm::distance(track->transform()->TransformPoint(firstMid), first.position + first.up * 0.5f),
              1e-4f);
    EXPECT_LT(glm::distance(track->transform()->TransformPoint(lastMid), last.position + last.up * 0.5f),
              1e-4f);

    // Moving the object carries the mesh: its local vertices do not change on a rebuild.
    const std::vector<Vec3> before = m.positions;
    const uint64_t version = onTrack->version();
    track->transform()->SetPosition({-4, 3, 2});
    onTrack->Build();
    // The version rises with a rebuild even when the vertices come out the same.
    EXPECT_GT(onTrack->version(), version);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT(glm::distance(m.positions[i], before[i]), 1e-4f);
}

TEST_F(PathMeshTest, AutoUpdateRebuildsWhenTheSplineChanges) {
    SplinePathMesh::Settings s;
    s.rings = 4;
    SplinePathMesh* m = MakeMesh(s);
    m->SetAutoUpdate(true);
    // Read the version only after this frame, so that a rebuild it may cause is not taken for one
    // in the next.
    rt.Frame(1.f / 60);
    const uint64_t version = m->version();
    rt.Frame(1.f / 60);
    EXPECT_EQ(m->version(), version);  // nothing changed
    // Writing the same point back still counts as a change: what matters is the edit, not a
    // difference in value.
    track->SetPoint(3, track->GetPoint(3));
    rt.Frame(1.f / 60);
    EXPECT_GT(m->version(), version);
}

TEST_F(PathMeshTest, DegenerateInputGivesAnEmptyMeshAndBadContentStops) {
    SplinePathMesh::Settings s;
    // A single point has no length to build along.
    track->SetPoints(Points({{0, 0, 0}}));
    EXPECT_EQ(MakeMesh(s)->mesh().VertexCount(), 0u);
    track->SetPoints(Points({{0, 0, 0}, {0, 0, 5}}));
    SplinePathMesh* clipped = MakeMesh(s);
    clipped->SetClipRange(0.5, 0.5);
    // Once with the ring count left to the spline's samples and once fixed, as a clip of zero
    // length must give nothing either way.
    for (int rings : {0, 4}) {
        clipped->settings().rings = rings;
        clipped->Build();
        EXPECT_EQ(clipped->mesh().VertexCount(), 0u) << rings;
    }
    auto* noSpline = GameObject::Create("lonely")->AddComponent<SplinePathMesh>();
    noSpline->Build();
    EXPECT_EQ(noSpline->mesh().VertexCount(), 0u);

    for (const char* field :
         {R"("m_Sides": 2)", R"("m_Width": 0)", R"("m_Rings": 1)", R"("m_Shape": "Cone")"}) {
        SCOPED_TRACE(field);
        const std::string message = InstantiateError(
            std::string(R"({"name": "bad", "components": [{"type": "SplinePathMesh", )") + field + "}]}");
        // Takes the name between the first two quotes: in "m_Sides": 2 the second quote is at
        // index 8, so 7 characters from index 1 give m_Sides.
        const std::string name = std::string(field).substr(1, std::string(field).find('"', 1) - 1);
        EXPECT_NE(message.find("/" + name), std::string::npos) << message;
    }
    // A mesh on the spline's own object finds it without a reference.
    ASSERT_EQ(InstantiateError(R"({"name": "slide", "components": [
        {"type": "SplineComputer", "m_Points": [{"position": [0, 0, 0]}, {"position": [0, 0, 6]}]},
        {"type": "SplinePathMesh", "m_Rings": 2, "m_Width": 3}]})"),
              "");
    auto* slide = rt.Find("slide")->GetComponent<SplinePathMesh>();
    ASSERT_NE(slide, nullptr);
    // Two rings of two vertices. The test calls neither Build nor Frame before reading them.
    EXPECT_EQ(slide->mesh().VertexCount(), 4u);
}
