// The hook's flight and its rules by layer, and the ropes a shot spawns: latching and pulling,
// breaking, the strain tear of a shot into nothing, and the rope operations the ball relies on.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/JigglyRope.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "game/framework/PhysicsLayer.h"
#include "tests/game/ball/BallFixture.h"
#include "tests/game/ball/FakeTrack.h"

using engine::Vec2;
using engine::Vec3;
using Vexlo::Tech::PhysicsLayer;

namespace {
const Vec2 UP_FORWARD = START + Vec2(-200.f, 200.f);  // style A: the hook flies up and forward
}  // namespace

struct HookTest : BallTest {
    // Aims up and forward and fires.
    void Fire(const Vec2& drag = UP_FORWARD) {
        Down(START);
        Frame();
        Move(drag);
        RunFor(0.2f);
        Up();
        Frame();
    }
    float HookDistance() const {
        return glm::length(Hook()->transform()->position() - ball->transform()->position());
    }
};

TEST_F(HookTest, LatchesOnAHookSurfaceAndTheRopePullsTheBallToIt) {
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    Surface(Vec3(0.f, 16.f, 6.f), Vec3(6.f, 1.f, 6.f), PhysicsLayer::HOOK_ATTACH_LAYER);
    Fire();
    ASSERT_TRUE(RunUntil([&] { return Count("hook", "attach") > 0; }, 1.f));
    EXPECT_EQ(Count("hook", "\"layer\":29"), 1);
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
    EXPECT_FALSE(Hook()->isShooting());
    // A plain surface leaves the rope dangling: both ropes get the slack.
    EXPECT_NEAR(ball->SpawnedRopeController()->Rope()->restLength(), 1.2f + 3.f, 1e-4f);
    EXPECT_NEAR(ball->ActiveJigglyRope()->Rope()->restLength(), 1.2f + 5.f + 3.f, 1e-4f);
    const Vec3 hookAt = Hook()->transform()->position();
    RunFor(2.f);
    // The hook stays put and the ball hangs from it at about the rope's length.
    EXPECT_LT(glm::length(Hook()->transform()->position() - hookAt), 0.1f);
    EXPECT_LT(HookDistance(), 4.2f + 0.8f);
    EXPECT_GT(ball->transform()->position().y, 9.f);
}

TEST_F(HookTest, ABallAboveABeamHoldsItsUndersideAndSwingsUnderIt) {
    SpawnBall(Vec3(0.f, 13.f, 0.f));
    Surface(Vec3(0.f, 9.f, 4.f), Vec3(6.f, 1.f, 2.f), PhysicsLayer::HOOK_ATTACH_LAYER);
    Fire(START + Vec2(-200.f, -200.f));  // down and forward onto the beam's top
    ASSERT_TRUE(RunUntil([&] { return Count("hook", "attach") > 0; }, 1.f));
    EXPECT_NEAR(Hook()->transform()->position().y, 8.5f, 0.05f);
    // Pulled down past the beam, the ball ends up hanging under it, not lying on its top.
    RunFor(3.f);
    EXPECT_LT(ball->transform()->position().y, 8.5f);
}

TEST_F(HookTest, AGroundSurfaceShortensTheRopeUnlessItIsAlreadyAtOne) {
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    Surface(Vec3(0.f, 16.f, 6.f), Vec3(6.f, 1.f, 6.f), PhysicsLayer::HOOK_ATTACH_LAYER, "Ground");
    Fire();
    ASSERT_TRUE(RunUntil([&] { return Count("hook", "attach") > 0; }, 1.f));
    EXPECT_NEAR(ball->SpawnedRopeController()->Rope()->restLength(), 0.2f, 1e-4f);

    // At exactly 1 the rope is not shortened again.
    ball->SpawnedRopeController()->RopeCursor()->ChangeLength(1.f);
    ball->HookHitHookAttachLayer(true);
    EXPECT_FLOAT_EQ(ball->SpawnedRopeController()->Rope()->restLength(), 1.f);
}

TEST_F(HookTest, TheFirstStepAfterTheShotNeverTests) {
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    // A hook surface all around the ball (a trigger, so the ball rests inside it).
    engine::GameObject* around =
        Surface(Vec3(0.f, 10.f, 0.f), Vec3(20.f, 20.f, 20.f), PhysicsLayer::HOOK_ATTACH_LAYER);
    around->GetComponent<engine::Collider>()->SetIsTrigger(true);
    Fire();
    ASSERT_TRUE(Hook()->isShooting());
    EXPECT_FALSE(Hook()->shouldCheckCollider());
    Frame(0.02f);
    EXPECT_EQ(Count("hook", "attach"), 0);
    EXPECT_TRUE(Hook()->shouldCheckCollider());
    Frame(0.02f);
    EXPECT_EQ(Count("hook", "attach"), 1);
}

TEST_F(HookTest, BreakingLayersDropTheRopesWithTheirOwnSounds) {
    struct Case {
        int layer;
        int breaks;      // times the ball hears of the break
        int nonHookHit;  // non-hook-hit sounds
    };
    const Case cases[] = {
        {PhysicsLayer::HOOK_BREAK_LAYER, 2, 2},
        {PhysicsLayer::SLIDE, 1, 0},
        {PhysicsLayer::BALL_KILL_LAYER, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        rt.events().CaptureInMemory(false);
        rt.events().CaptureInMemory(true);
        const size_t before = rt.events().captured().size();
        if (ball) engine::Destroy(ball->transform()->parent()->gameObject());
        Frame();
        SpawnBall(Vec3(0.f, 10.f, 0.f));
        engine::GameObject* wall = Surface(Vec3(0.f, 16.f, 6.f), Vec3(6.f, 1.f, 6.f), c.layer);
        Fire();
        ASSERT_TRUE(RunUntil([&] { return !Hook()->isShooting(); }, 1.f));
        int breaks = 0, sounds = 0;
        const auto& lines = rt.events().captured();
        for (size_t i = before; i < lines.size(); ++i) {
            breaks += lines[i].find("\"kind\":\"hook\"") != std::string::npos &&
                      lines[i].find("break") != std::string::npos;
            sounds += lines[i].find("\"name\":\"NonHookHit\"") != std::string::npos;
        }
        EXPECT_EQ(breaks, c.breaks);
        EXPECT_EQ(sounds, c.nonHookHit);
        EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
        // The ropes and the pointer go on the next frame.
        Frame();
        Frame();
        EXPECT_EQ(ball->SpawnedRopeController(), nullptr);
        EXPECT_EQ(ball->ActiveJigglyRope(), nullptr);
        engine::Destroy(wall);
    }
}

TEST_F(HookTest, AnObstacleThatLatchesAndBreaksFirstAttachesThenBreaks) {
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    engine::GameObject* wall = Surface(Vec3(0.f, 16.f, 6.f), Vec3(6.f, 1.f, 6.f), PhysicsLayer::INTERACTABLE);
    auto* obstacle = wall->AddComponent<FakeObstacle>();
    obstacle->latches = obstacle->breaks = true;
    Fire();
    ASSERT_TRUE(RunUntil([&] { return !Hook()->isShooting(); }, 1.f));
    const std::vector<std::string> expected = {"OnHookLatch", "GiveMoneyReward"};
    EXPECT_EQ(obstacle->calls, expected);
    const auto hooks = Lines("hook");
    ASSERT_EQ(hooks.size(), 2u);
    EXPECT_NE(hooks[0].find("attach"), std::string::npos);
    EXPECT_NE(hooks[1].find("break"), std::string::npos);
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
}

TEST_F(HookTest, AShotIntoNothingTearsTheRopePastTwelveTimesItsLength) {
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    Fire();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    RopeController* rope = ball->SpawnedRopeController();
    ASSERT_NE(rope, nullptr);
    float before = 0.f, last = 0.f;
    while (!rope->IsRopeBroken && rt.time().time < 3.0) {
        before = last;
        last = rope->Rope()->CalculateLength() / rope->Rope()->restLength();
        Frame(0.02f);
    }
    ASSERT_TRUE(rope->IsRopeBroken);
    // The step before the tear saw no more than 12; the tearing step saw more.
    EXPECT_LE(before, 12.f);
    EXPECT_GT(last, 12.f);
    const auto tears = Lines("rope");
    ASSERT_EQ(tears.size(), 2u);  // the pulling rope and the visible one
    const float length = nlohmann::json::parse(tears[0])["length"].get<float>();
    EXPECT_GT(length, 12.f * 1.2f);
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
    EXPECT_FALSE(Hook()->isPointerShown());
    EXPECT_FALSE(Hook()->isShooting()) << "the hook stops where its rope tore";
    // The torn ropes hang 0.1 s, then go.
    RunFor(0.15f);
    EXPECT_EQ(ball->SpawnedRopeController(), nullptr);
}

TEST_F(BallTest, RopeTemplatesTearInTheMiddleAndTheVisibleRopeTightensAfterTheShot) {
    engine::GameObject* a = Build(R"({"name": "A", "position": [0, 5, 0]})");
    engine::GameObject* b = Build(R"({"name": "B", "position": [0, 5, 3]})");
    auto* rope = engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/RopeController"))
                     ->GetComponent<RopeController>();
    rope->AttachTo(a->transform(), b->transform(), true);
    rope->RopeCursor()->ChangeLength(3.f);
    ASSERT_EQ(rope->Rope()->elementCount(), 10);
    rope->BreakRope();
    EXPECT_TRUE(rope->IsRopeBroken);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rope->Rope()->element(i).torn, i == 5) << i;
    // Shortened past zero the pulling rope stays as short as it goes, never negative.
    rope->RemoveExtraLength(5.f);
    EXPECT_GT(rope->Rope()->restLength(), 0.f);
    EXPECT_LT(rope->Rope()->restLength(), 0.01f);

    auto* jiggly = engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/JigglyRope"))
                       ->GetComponent<JigglyRope>();
    jiggly->AttachTo(a->transform(), b->transform(), 5.f);
    EXPECT_NEAR(jiggly->Rope()->restLength(), 6.2f, 1e-4f);
    RunFor(0.6f);
    EXPECT_NEAR(jiggly->Rope()->restLength(), 6.2f, 1e-4f);
    RunFor(0.2f);
    EXPECT_NEAR(jiggly->Rope()->restLength(), 4.2f, 1e-4f);
}

TEST_F(HookTest, HookReportsLeaveAimingAndSlidingBallsInTheirState) {
    SpawnBall();
    // An attach or a break while aiming keeps the aim going.
    Down(START);
    Frame();
    ASSERT_TRUE(ball->IsInState<BallAiming>());
    ball->HookHitHookAttachLayer(false);
    ball->HookHitHookBreakLayer();
    EXPECT_TRUE(ball->IsInState<BallAiming>());
    EXPECT_FLOAT_EQ(ball->BallRB->drag(), 0.5f);  // DragOnHook
    Up();
    Frame();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    EXPECT_FLOAT_EQ(ball->BallRB->drag(), 3.f);  // DragOnAir from the shot
    // The break's clean-up a frame later leaves the rope of the shot fired meanwhile.
    Frame();
    EXPECT_NE(ball->SpawnedRopeController(), nullptr);
    // A break while sliding keeps the ride going.
    ball->ChangeState<BallSliding>();
    ball->HookHitHookBreakLayer();
    EXPECT_TRUE(ball->IsInState<BallSliding>());
}
