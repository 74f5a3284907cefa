#include <gtest/gtest.h>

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
    void SetUp() override {
        Camera::SetTargetSize(720, 1280);
        auto* go = GameObject::Create("cam");
        go->transform()->SetPosition(Vec3(0, 0, -10));
        m_cam = go->AddComponent<Camera>();
    }
    MeshRenderer* Shape(const Vec3& p, std::shared_ptr<Material> m) {
        auto* r = GameObject::Create("shape")->AddComponent<MeshRenderer>();
        r->transform()->SetPosition(p);
        r->SetMesh("box");
        r->SetSharedMaterial(std::move(m));
        return r;
    }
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
    for (const Case& c : cases) {
        MeshRenderer* r = Shape(c.position, lit);
        plan.Build(*m_cam);
        EXPECT_EQ(plan.opaque.size(), c.visible ? 1u : 0u)
            << "box at " << c.position.x << "," << c.position.y << "," << c.position.z;
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(FramePlanTest, GlassSortsBackToFrontAmongParticlesAndOpaqueGroupsByMaterial) {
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
    ASSERT_EQ(plan.opaque.size(), 6u);
    int switches = 0;
    for (size_t i = 1; i < plan.opaque.size(); ++i)
        switches += plan.opaque[i].material != plan.opaque[i - 1].material;
    EXPECT_EQ(switches, 1);
    ASSERT_EQ(plan.blended.size(), 4u);
    for (size_t i = 1; i < plan.blended.size(); ++i)
        EXPECT_GE(plan.blended[i - 1].depth, plan.blended[i].depth);
    EXPECT_FALSE(plan.blended[1].isMesh);  // the particles at 15 sit between the glass at 30 and 8
}

}  // namespace
