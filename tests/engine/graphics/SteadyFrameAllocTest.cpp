// A steady frame must not allocate: planning the frame (culling, sorting, ropes, particles, text)
// and simulating particles reuse their buffers once warmed up.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/FramePlan.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(SteadyFrame, PlanningAndSimulatingReuseTheirBuffers) {
    // Without working counters the final zero would prove nothing, so the test skips instead of
    // passing.
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocation counting needs the plain allocator";
    Runtime rt;
    Camera::SetTargetSize(720, 1280);
    auto* cam = GameObject::Create("cam");
    cam->transform()->SetPosition(Vec3(0, 5, -10));
    cam->transform()->LookAt(Vec3(0, 0, 5));
    Camera* camera = cam->AddComponent<Camera>();
    // One material shared by every seventh shape, 8 of the 50, so the plan has transparent and
    // other objects to deal with.
    auto glass = std::make_shared<Material>(ShaderKind::Transparent);
    for (int i = 0; i < 50; ++i) {
        auto* r = GameObject::Create("shape")->AddComponent<MeshRenderer>();
        r->transform()->SetPosition(Vec3(static_cast<float>(i % 5), 0, static_cast<float>(i)));
        r->SetMesh(i % 2 ? "box" : "sphere");
        if (i % 7 == 0) r->SetSharedMaterial(glass);
    }
    auto* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
    // The count is fixed up front; each frame then just overwrites the 20 points by index.
    rope->SetPositionCount(20);
    auto* ball = GameObject::Create("ball");
    ball->AddComponent<TrailRenderer>();
    auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
    label->text = "x5";
    label->outlineColor = Vec4(0, 0, 0, 1);
    ParticleSystem::Spawn("BulletParticle", Vec3(0, 1, 3));
    // Lives outside the frame lambda, since its buffers can be reused only if the same plan is
    // built again and again.
    FramePlan plan;
    // Moves the rope and the ball before each frame, so that line and trail geometry really change
    // and the plan has fresh work.
    const auto frame = [&](int f) {
        for (int i = 0; i < 20; ++i)
            rope->SetPosition(i, Vec3(0, static_cast<float>(i) * 0.2f, std::sin(f * 0.1f + i)));
        ball->transform()->SetPosition(Vec3(0, 1, static_cast<float>(f) * 0.05f));
        rt.Frame(1.f / 60.f);
        plan.Build(*camera);
    };
    for (int f = 0; f < 120; ++f) frame(f);  // two seconds: buffers reach their steady size
    // Counting starts here, after the warm-up, so first-time growth is left out.
    const allocation_counter::Scope steady;
    // Frame numbers carry on from 120, so the ball and rope move on without a jump.
    for (int f = 120; f < 180; ++f) frame(f);
    EXPECT_EQ(steady.count(), 0);
    // An empty plan would not allocate either; this shows that geometry was really produced.
    EXPECT_GT(plan.geometry.vertices.size(), 0u);
}

}  // namespace
