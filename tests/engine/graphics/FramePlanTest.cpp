/*
 * Checks how a frame plan is built from the objects a camera sees, and how a UI list is turned
 * into world geometry. The fixture sets up a runtime and one camera, and the tests add boxes with
 * Shape, call Build and read the opaque and blended lists. Bounds are checked on the renderer
 * itself, and the UI test fills a GeometryBuffer without using the camera.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class FramePlanTest : public ::testing::Test {
protected:
    // The target is taller than wide, so the view is narrower sideways than upwards. The camera
    // sits at z -10 and looks along +z, which puts boxes near the origin in front of it.
    void SetUp() override {
        Camera::SetTargetSize(720, 1280);
        auto* go = GameObject::Create("cam");
        go->transform()->SetPosition(Vec3(0, 0, -10));
        m_cam = go->AddComponent<Camera>();
    }
    // The material may be null, as in the bounds test, which never builds a plan.
    MeshRenderer* Shape(const Vec3& p, std::shared_ptr<Material> m) {
        auto* r = GameObject::Create("shape")->AddComponent<MeshRenderer>();
        r->transform()->SetPosition(p);
        r->SetMesh("box");
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // Fixture members are constructed before SetUp runs, so the runtime already exists when SetUp
    // creates the camera object.
    Runtime rt;
    Camera* m_cam = nullptr;
    FramePlan plan;
};

TEST_F(FramePlanTest, CullsWhatTheCameraCannotSeeAndKeepsWhatTouchesTheView) {
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    struct Case {
        Vec3 position;
        bool visible;
    };
    const Case cases[] = {
        {Vec3(0, 0, 0), true},     {Vec3(0, 0, -20), false},  // behind the camera
        {Vec3(40, 0, 0), false},   {Vec3(0, 40, 0), false},   // far off to the side and above
        {Vec3(0, 0, 2000), false},                            // past the far plane
        {Vec3(3.7f, 0, 0), true},                             // centre outside, box edge inside
        {Vec3(0, 0, -9.5f), true},                            // straddles the camera
    };
    // One box at a time: it is destroyed at once, since no frame runs here to carry out a delayed
    // destroy. The same plan is built again in each round, so entries left from the round before
    // would show in the count.
    for (const Case& c : cases) {
        MeshRenderer* r = Shape(c.position, lit);
        plan.Build(*m_cam);
        EXPECT_EQ(plan.opaque.size(), c.visible ? 1u : 0u)
            << "box at " << c.position.x << "," << c.position.y << "," << c.position.z;
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(FramePlanTest, GlassSortsBackToFrontAmongParticlesAndOpaqueGroupsByMaterial) {
    // Odd i take a and even i take b, three boxes each. In creation order the material would
    // change five times; grouped, it changes once.
    auto a = std::make_shared<Material>(ShaderKind::Lit);
    auto b = std::make_shared<Material>(ShaderKind::Unlit);
    auto glass = std::make_shared<Material>(ShaderKind::Transparent);
    for (int i = 0; i < 6; ++i)
        Shape(Vec3(static_cast<float>(i % 3) - 1.f, 0, static_cast<float>(i)), i % 2 ? a : b);
    Shape(Vec3(0, 0, 2), glass);
    Shape(Vec3(0, 0, 30), glass);
    Shape(Vec3(0, 0, 8), glass);
    ParticleSystem::Spawn("BallHit", Vec3(0, 0, 15));
    plan.Build(*m_cam);
    // Asserted, not expected, because the loop below indexes the list.
    ASSERT_EQ(plan.opaque.size(), 6u);
    int switches = 0;
    for (size_t i = 1; i < plan.opaque.size(); ++i)
        switches += plan.opaque[i].material != plan.opaque[i - 1].material;
    EXPECT_EQ(switches, 1);
    // Three glass boxes and one entry for the whole particle system.
    ASSERT_EQ(plan.blended.size(), 4u);
    // Farthest first, so that nearer surfaces blend over what lies behind them; equal depths are
    // allowed.
    for (size_t i = 1; i < plan.blended.size(); ++i)
        EXPECT_GE(plan.blended[i - 1].depth, plan.blended[i].depth);
    EXPECT_FALSE(plan.blended[1].isMesh);  // the particles at 15 sit between the glass at 30 and 8
}

TEST_F(FramePlanTest, WorldBoundsFollowScaleAndTurn) {
    MeshRenderer* r = Shape(Vec3(1, 2, 3), nullptr);
    r->transform()->SetLocalScale(Vec3(2, 1, 1));
    r->transform()->SetEulerAngles(Vec3(0, 90, 0));  // the long x side now runs along z
    // The unit box has half sizes of 0.5. Scaling doubles the one along x to 1, and the quarter
    // turn about y swaps x and z, giving 0.5, 0.5 and 1.
    const MeshBounds b = r->WorldBounds();
    EXPECT_NEAR(glm::length(b.center - Vec3(1, 2, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.f, 1e-5f);
}

TEST_F(FramePlanTest, AUIListPlacedInTheWorldKeepsItsBatchesAndTriangles) {
    UIDrawList list;
    for (int q = 0; q < 2; ++q) {
        // Indices count from the start of the shared vertex array, so the second quad uses 4 to 7.
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        const float x = static_cast<float>(q) * 100.f;
        for (const Vec2& p : {Vec2(x, 0), Vec2(x + 100, 0), Vec2(x + 100, 50), Vec2(x, 50)})
            list.vertices.push_back({p, Vec2(0), Vec4(1)});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Each batch covers its quad's six indices, starting at 0 and at 6.
        list.batches.push_back({nullptr, static_cast<uint32_t>(q * 6), 6, Vec4(0.f)});
    }
    // A different texture on the second batch gives the two quads a reason to stay apart.
    list.batches[1].texture = std::make_shared<Image>();
    // 100 canvas pixels per world unit, y down on the canvas is down in the world.
    const Mat4 toWorld = glm::scale(glm::translate(Mat4(1.f), Vec3(0, 3, 5)), Vec3(0.01f, -0.01f, 1.f));
    GeometryBuffer geo;
    geo.AppendUI(list, toWorld, 15.f);
    ASSERT_EQ(geo.batches.size(), 2u);
    EXPECT_EQ(geo.indices.size(), 12u);
    EXPECT_EQ(geo.vertices.size(), 8u);
    // Vertex 6 is the second quad's corner at (200, 50): scaled to (2, -0.5) and moved by (0, 3,
    // 5), it lands on (2, 2.5, 5).
    EXPECT_NEAR(glm::length(geo.vertices[6].position - Vec3(2.f, 2.5f, 5.f)), 0.f, 1e-5f);
    for (uint32_t i : geo.indices) EXPECT_LT(i, geo.vertices.size());
    // The list holds 12 indices, so a batch asking for 60 is dropped whole, and the six of the
    // second batch still arrive.
    list.batches[0].indexCount = 60;  // past the end: skipped, not read
    // AppendUI adds to what the buffer holds, so without clearing, the first result would be
    // counted again.
    geo.Clear();
    geo.AppendUI(list, toWorld, 15.f);
    EXPECT_EQ(geo.indices.size(), 6u);
}

}  // namespace
