// The aim's path: where the hook will go, drawn before the release. Its prediction ends where the
// fired hook really ends (held, broken or torn away), and its dots and end ring show only while
// an aim is formed.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/ball/AimPath.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/states/BallShoot.h"
#include "game/framework/PhysicsLayer.h"
#include "tests/game/ball/BallFixture.h"

using Vexlo::Tech::PhysicsLayer;

namespace {
AimPath* PathOf(engine::Runtime& rt) {
    return rt.FindObjectOfType<AimPath>();
}
}  // namespace

TEST_F(BallTest, TheAimPathEndsWhereTheFiredHookEnds) {
    Ball* ball = SpawnBall({0.f, 10.f, 0.f});
    Surface({0.f, 16.f, 8.f}, {10.f, 1.f, 2.f}, PhysicsLayer::HOOK_ATTACH_LAYER);  // a beam ahead and up
    Surface({0.f, 10.f, -7.f}, {10.f, 6.f, 1.f}, PhysicsLayer::SLIDE);  // a slide behind: hooks break there
    AimPath* path = PathOf(rt);
    ASSERT_NE(path, nullptr);
    const engine::Vec3 p = ball->transform()->position();
    const struct {
        engine::Vec3 direction;
        bool hits, holds;
        const char* what;
    } rows[] = {
        {glm::normalize(engine::Vec3(0.f, 0.6f, 1.f)), true, true, "up and ahead at the beam"},
        {engine::Vec3(0.f, 0.f, -1.f), true, false, "back at the slide"},
        {engine::Vec3(0.f, -1.f, 0.f), false, false, "down into nothing"},
    };
    for (const auto& row : rows) {
        const AimPath::Prediction at = path->Predict(p, row.direction);
        EXPECT_EQ(at.hits, row.hits) << row.what;
        EXPECT_EQ(at.holds, row.holds) << row.what;
        if (!row.hits) {
            EXPECT_NEAR(glm::length(at.end - p), ball->RopeLength * ball->Tuning().MaxRopeStrain, 1e-3f) << row.what;
        }
    }

    // Fired for real up at the beam, the hook holds there, close to the predicted end (the rope's
    // pull on the ball while the hook flies is not part of the prediction).
    const AimPath::Prediction beam = path->Predict(p, rows[0].direction);
    ball->BallAim->transform()->SetRotation(engine::LookRotation(rows[0].direction));
    ball->ChangeState<BallShoot>();
    ASSERT_TRUE(RunUntil([&] { return Count("hook", "attach") > 0; }, 3.f));
    EXPECT_LT(glm::length(Hook()->transform()->position() - beam.end), 2.5f);
}

TEST_F(BallTest, TheAimPathShowsOnlyWhileAnAimIsFormed) {
    SpawnBall({0.f, 10.f, 0.f}, true);
    Surface({0.f, 16.f, 8.f}, {10.f, 1.f, 2.f}, PhysicsLayer::HOOK_ATTACH_LAYER);
    AimPath* path = PathOf(rt);
    ASSERT_NE(path, nullptr);
    auto shown = [&] {
        int n = 0;
        for (auto& dot : path->m_Dots) n += dot->activeSelf();
        return n;
    };
    Down(START);
    RunFor(0.05f);
    EXPECT_EQ(shown(), 0) << "style B, nothing dragged yet: no aim, no path";
    Move(START + engine::Vec2(90.f, -60.f));  // toward the beam
    RunFor(0.3f);
    EXPECT_EQ(shown(), static_cast<int>(path->m_Dots.size()));
    ASSERT_TRUE(path->m_End->activeSelf());
    EXPECT_EQ(path->m_End->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              path->m_HoldMaterial.Get());
    Up();
    RunFor(0.05f);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(path->m_End->activeSelf());
}
