// The computer racer on small courses: the blind rhythm carries it along a hookable ceiling,
// the kill layer breaks it in any state, a finished ball stays finished, helpers are acted on
// once, near enough, and by each ball on its own, the rope tears only far out, and water holds
// a racer up.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "game/ai/AIBall.h"
#include "game/ai/AIBallHook.h"
#include "game/ai/AIHelper.h"
#include "game/ai/states/AIBallFinish.h"
#include "game/ai/states/AIBallIdle.h"
#include "game/ai/states/AIBallKill.h"
#include "game/ai/states/AIBallReadyToAim.h"
#include "game/ai/states/AIBallShoot.h"
#include "game/ai/states/AIInteractionWait.h"
#include "game/ball/RopeController.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/RBObstacle.h"
#include "tests/game/ai/AIFixture.h"

using Vexlo::Tech::PhysicsLayer;

namespace {
size_t Count(const std::vector<std::string>& states, const std::string& name) {
    return static_cast<size_t>(std::count(states.begin(), states.end(), name));
}
}  // namespace

TEST_F(AITest, BlindRhythmSwingsTheBallAlongAHookableCeiling) {
    Course(120.f);
    AIBall* ball = SpawnAI({0, 0.6f, 0});
    RunFor(0.2f);
    EXPECT_TRUE(ball->IsInState<AIBallIdle>());
    ball->OnGameStart();
    RunFor(0.25f);
    EXPECT_TRUE(ball->IsInState<AIBallIdle>()) << "the first shot waits 0.3 to 0.6 s";
    // Long enough for the rhythm to show: six shots in 12 s is one every two seconds, and the
    // ball, which began at z 0, has to get past 25.
    RunFor(12.f);
    const std::vector<std::string> states = StatesOf(*ball);
    EXPECT_GE(Count(states, "AIBallShoot"), 6u);
    EXPECT_EQ(Count(states, "AIBallKill"), 0u);
    EXPECT_GT(ball->transform()->position().z, 25.f);
    // Stops the test here if there is no rope, since the next line goes through the pointer.
    ASSERT_NE(ball->PullingRope(), nullptr);
    EXPECT_TRUE(ball->PullingRope()->gameObject()->activeSelf()) << "a computer ball's rope is drawn";
}

TEST_F(AITest, KillLayerBreaksTheBallInAnyStateForGood) {
    float x = 0.f;
    for (const char* before : {"racing", "finished"}) {
        SCOPED_TRACE(before);
        x += 50.f;  // each case on its own course
        Course(60.f, x);
        AIBall* ball = SpawnAI({x, 4.f, 0});
        RunFor(0.1f);
        ball->OnGameStart();
        RunFor(1.5f);
        if (std::string(before) == "finished") ball->OnCrossFinish();
        // The box is dropped right onto the ball, so contact does not depend on where the swinging
        // has taken it.
        Box("Spikes", PhysicsLayer::BALL_KILL_LAYER, ball->transform()->position(), {3, 3, 3});
        RunFor(0.3f);
        EXPECT_TRUE(ball->IsInState<AIBallKill>());
        // A kinematic body is no longer moved by forces, so the broken ball stays put.
        EXPECT_TRUE(ball->BallRB->isKinematic());
        RunFor(2.f);
        EXPECT_TRUE(ball->IsInState<AIBallKill>()) << "a broken computer ball never comes back";
    }
}

TEST_F(AITest, FinishedBallStopsShootingEvenWithAReturnPending) {
    Course(80.f);
    AIBall* ball = SpawnAI({0, 0.6f, 0});
    ball->OnGameStart();
    RunFor(3.f);
    ball->OnCrossFinish();
    // Crossing the line twice must change nothing more.
    ball->OnCrossFinish();
    // Taken after the finish, so a shot from a timer still running would raise the later count.
    const size_t shots = Count(StatesOf(*ball), "AIBallShoot");
    RunFor(3.f);
    EXPECT_TRUE(ball->IsInState<AIBallFinish>());
    EXPECT_EQ(Count(StatesOf(*ball), "AIBallShoot"), shots);
    EXPECT_FALSE(ball->Hook()->gameObject()->activeSelf());
    EXPECT_EQ(ball->PullingRope(), nullptr);
}

TEST_F(AITest, PendingHelperIsActedOnOnceWhenWithinReachAlongZ) {
    struct Case {
        // The ball stands at z 0, so the reach lies somewhere between 0.8 and 1.5. The post is at
        // height 6, over 5 above the ball, and still counts as near, because height is left out.
        float obstacleZ;
        bool acted;
    };
    float x = 0.f;
    for (const Case c : {Case{0.8f, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.obstacleZ);
        x += 50.f;  // each case on its own course
        Course(60.f, x);
        AIBall* ball = SpawnAI({x, 0.6f, 0});
        RunFor(0.1f);
        engine::GameObject* target = Box("Post", PhysicsLayer::INTERACTABLE, {x, 6, c.obstacleZ}, {1, 1, 1});
        auto* obstacle = target->AddComponent<RBObstacle>();
        obstacle->m_AIInteractionPoint = target->transform();
        // The helper itself stays 3 behind the ball in both cases; the distance that decides is
        // the one to the obstacle's interaction point.
        auto* helper = Object("Helper", {x, 0, -3})->AddComponent<AIHelper>();
        helper->obstacle = obstacle;
        helper->ThisAIInteractionType = AIInteractionType::WaitTillNextCollision;

        ball->AddHelperInWaiting(*helper);
        // Adding a helper just stores it. Entering this state is what looks at it, and it does so
        // at once, with no frame in between.
        ball->ChangeState<AIBallReadyToAim>();
        EXPECT_EQ(ball->PendingHelper(), nullptr) << "the pending helper is dropped either way";
        EXPECT_EQ(ball->HelpersInteractedWith(), c.acted ? 1u : 0u);
        EXPECT_EQ(ball->IsInState<AIInteractionWait>(), c.acted);
        if (c.acted) {
            EXPECT_FLOAT_EQ(ball->Hook()->Speed, ball->Hook()->m_FastSpeed) << "an aimed shot flies fast";
            // A second pass acts on nothing, but another ball still may.
            ball->ChangeState<AIBallIdle>();
            ball->AddHelperInWaiting(*helper);
            ball->ChangeState<AIBallReadyToAim>();
            // This ball has already acted on the helper, so this time it is neither acted on nor
            // dropped, but stays pending.
            EXPECT_EQ(ball->PendingHelper(), helper);
            AIBall* other = SpawnAI({x, 0.6f, 0});
            RunFor(0.05f);
            other->AddHelperInWaiting(*helper);
            other->ChangeState<AIBallReadyToAim>();
            // Each ball keeps its own record of helpers, so the first ball's turn does not use
            // this one up for the second.
            EXPECT_EQ(other->HelpersInteractedWith(), 1u);
        }
    }
}

TEST_F(AITest, RopeOfAShotAtNothingTearsOnlyFarOut) {
    AIBall* ball = SpawnAI({0, 20.f, 0});
    // There is no course here, so the hook finds nothing to hold. Without gravity the ball does
    // not fall, and the rope's length comes from the shot alone.
    ball->BallRB->SetUseGravity(false);
    RunFor(0.1f);
    ball->MoveAheadAtDiagonal();
    float farthest = 0.f;
    bool torn = false;
    // Steps one frame at a time, for at most 4 s, to catch the rope's length shortly before it
    // tears. Reaching AIBallReadyToAim is taken as the sign of the tear.
    for (int i = 0; i < 240 && !torn; ++i) {
        RunFor(1.f / 60);
        if (ball->PullingRope() && ball->PullingRope()->Rope())
            farthest = std::max(farthest, ball->PullingRope()->Rope()->CalculateLength());
        torn = ball->IsInState<AIBallReadyToAim>();
    }
    EXPECT_TRUE(torn);
    // Far beyond the player's limit (12 rest lengths), up to the computer's 40.
    EXPECT_GT(farthest, 0.95f * ball->m_MaxRopeStrain * ball->RopeLength);
    EXPECT_FALSE(ball->Hook()->isShooting());
}

TEST_F(AITest, ARacerFallingIntoAPoolFloatsAndSaysSo) {
    engine::Instantiate(*rt.assets().LoadTemplate("templates/track/Pool"), {0, 0, 0}, engine::QuatIdentity());
    AIBall* ball = SpawnAI({0, 6.f, 0});
    RunFor(0.1f);
    // The ball is held kinematic until now; this lets gravity take it down from height 6 into the
    // pool.
    ball->MakeNonKinematic();  // dropped, not shooting
    RunFor(5.f);
    // Held up at the water line instead of sinking through it.
    EXPECT_GT(ball->transform()->position().y, -1.5f);
    // The quotes are part of the search text, so a longer name that begins with this one does not
    // match.
    const std::string object = "\"object\":\"" + ball->gameObject()->name + "\"";
    int entered = 0;
    for (const std::string& line : rt.events().captured())
        if (line.find("\"kind\":\"water\"") != std::string::npos && line.find(object) != std::string::npos)
            entered += line.find("\"enter\"") != std::string::npos;
    // At least one and not exactly one, since a bobbing ball may enter the water again.
    EXPECT_GE(entered, 1);
}
