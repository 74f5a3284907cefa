/*
 * Checks the built-in shapes, the library that hands out meshes by name, and the OBJ parser. One
 * parameterised test runs the same geometric rules over each listed shape, fetching it from
 * MeshLibrary by name. The parser tests feed text straight to ParseObj together with a file name,
 * which is used in its errors, so no file on disk is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ProceduralMesh.h"

using namespace engine;

namespace {

// The name serves both as the library key and as the test case's suffix. Extents are halves: a
// capsule of (0.5, 1, 0.5) measures 1 by 2 by 1.
struct ShapeCase {
    const char* name;
    Vec3 extents;  // half size of the bounds
};

class ProceduralShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Culling and lighting both rely on every face winding counter-clockwise seen from outside
// (its geometric normal agreeing with its vertex normals) and on unit normals.
TEST_P(ProceduralShapeTest, FacesWindOutwardNormalsAreUnitAndTheSizeIsStandard) {
    Runtime rt;
    const auto mesh = MeshLibrary::Get(GetParam().name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->triangleCount(), 0u);
    // Normals and uvs are parallel to positions. These asserts stop the test before the loop below
    // would index a shorter array.
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // Checked before the indices are used, so a bad index ends the test instead of reading
        // past the array.
        ASSERT_LT(std::max({a, b, c}), mesh->positions.size());
        const Vec3 face =
            glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
        // On a curved shape no single vertex normal need equal the face normal, so the sum of the
        // three stands for the outward side. Only the sign of the dot product counts, so neither
        // vector is normalised. A triangle without area gives 0 and fails too.
        const Vec3 n = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        ASSERT_GT(glm::dot(face, n), 0.f) << GetParam().name << " triangle " << i / 3;
    }
    for (const Vec3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f) << GetParam().name;
    const MeshBounds& b = mesh->bounds();
    EXPECT_NEAR(glm::length(b.center), 0.f, 1e-4f) << GetParam().name;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(b.extents[k], GetParam().extents[k], 2e-3f) << GetParam().name << " axis " << k;
}

// The lambda at the end names the cases after the shapes; gtest allows only letters, digits and
// underscores there. Flat shapes have a zero extent, the plane in y and the quad in z.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralShapeTest,
    ::testing::Values(ShapeCase{"box", Vec3(0.5f)}, ShapeCase{"sphere", Vec3(0.5f)},
                      ShapeCase{"cylinder", Vec3(0.5f, 1.f, 0.5f)},
                      ShapeCase{"capsule", Vec3(0.5f, 1.f, 0.5f)}, ShapeCase{"cone", Vec3(0.5f, 0.5f, 0.5f)},
                      ShapeCase{"torus", Vec3(0.5f, 0.15f, 0.5f)}, ShapeCase{"plane", Vec3(5.f, 0.f, 5.f)},
                      ShapeCase{"quad", Vec3(0.5f, 0.5f, 0.f)}, ShapeCase{"roundedBox", Vec3(0.5f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshLibrary, SharesOneMeshPerNameAndRejectsUnknownNames) {
    Runtime rt;
    EXPECT_EQ(MeshLibrary::Get("sphere"), MeshLibrary::Get("sphere"));
    EXPECT_THROW(MeshLibrary::Get("dodecahedron"), ContentError);
    // A name that looks like a file path must fail with the same error type as an unknown shape
    // name.
    EXPECT_THROW(MeshLibrary::Get("meshes/missing.obj"), ContentError);
}

TEST(ObjParser, PolygonsBecomeTrianglesAndCornersAreShared) {
    // The square splits into two triangles. Negative indices count back from the latest entry:
    // with five vertices, -2, -3 and -1 are the fourth, third and fifth, and -1 is the one normal.
    const std::string text =
        "# a unit square and a triangle on top\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 2 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 -1\n"
        "o square\nusemtl red\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
        "f -2//-1 -3//-1 -1//-1\n";
    const auto mesh = MeshLibrary::ParseObj(text, "meshes/test.obj");
    EXPECT_EQ(mesh->triangleCount(), 3u);
    EXPECT_EQ(mesh->positions.size(), 4u + 3u);  // the second face's corners have no uv: new corners
    EXPECT_NEAR(mesh->uvs[0].y, 1.f, 1e-6f);     // OBJ v runs up the image; ours runs down
    // Heights run from 0 to 2, so the half size is 1.
    EXPECT_NEAR(mesh->bounds().extents.y, 1.f, 1e-6f);
}

TEST(ObjParser, BrokenFilesNameTheLine) {
    // In order: a face using a vertex that does not exist, a vertex with two coordinates, a face
    // with two corners, corners that are not numbers, and a file without faces, which has no line
    // to blame.
    const std::pair<const char*, const char*> cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0\n", "line 1"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "line 4"},
        {"v 0 0 0\nf a b c\n", "line 2"},
        {"v 0 0 0\n", "at least one face"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            MeshLibrary::ParseObj(text, "meshes/bad.obj");
            ADD_FAILURE() << "parsed: " << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("meshes/bad.obj"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
