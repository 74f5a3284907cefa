// Touch, aim and shot in both control styles: where the hook flies, when a touch is refused,
// the style-B tap that cancels and the direction it keeps, and the slow motion of the aim.
#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallFinish.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "tests/game/ball/BallFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 Direction(const Vec3& v) {
    return glm::normalize(v);
}
}  // namespace

TEST_F(BallTest, DragAimsAndReleaseFiresAlongTheAimInEitherStyle) {
    struct Case {
        const char* name;
        bool styleB;
        Vec2 drag;      // finger offset from where it went down, reference pixels (y down)
        Vec3 expected;  // the hook's flight direction at the shot
    };
    const float h = glm::sqrt(0.5f);
    const Case cases[] = {
        // Style A is a slingshot: dragging back and down sends the hook up and forward.
        {"A back-down", false, {-200.f, 200.f}, {0.f, h, h}},
        {"A back", false, {-200.f, 0.f}, {0.f, 0.f, 1.f}},
        {"A up: fires down", false, {0.f, -200.f}, {0.f, -1.f, 0.f}},
        // Style B points: dragging forward and up sends the hook forward and up.
        {"B forward-up", true, {200.f, -200.f}, {0.f, h, h}},
        {"B forward", true, {200.f, 0.f}, {0.f, 0.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (ball) engine::Destroy(ball->transform()->parent()->gameObject());
        Frame();
        SpawnBall(Vec3(0.f, 10.f, 0.f), c.styleB);
        Down(START);
        Frame();
        EXPECT_TRUE(ball->IsInState<BallAiming>());
        Move(START + c.drag);
        RunFor(0.3f);
        Up();
        Frame();
        ASSERT_TRUE(ball->IsInState<BallShoot>());
        ASSERT_TRUE(Hook()->isShooting());
        ASSERT_NE(ball->SpawnedRopeController(), nullptr);
        // One frame of the hook's gravity bends the direction a little.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(Direction(Hook()->velocity()), c.expected, 0.03f)))
            << Hook()->velocity().x << " " << Hook()->velocity().y << " " << Hook()->velocity().z;
    }
}

TEST_F(BallTest, StyleAReleaseWithoutDragFiresStraightForward) {
    SpawnBall();
    Down(START);
    RunFor(0.2f);
    EXPECT_EQ(ball->BallAim->transform()->localScale(), Vec3(0.f));
    Up();
    Frame();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    EXPECT_NEAR(Hook()->velocity().x, 0.f, 1e-5f);
    EXPECT_NEAR(Hook()->velocity().z, 10.f, 1e-4f);
    EXPECT_GT(Hook()->velocity().y, 0.f);  // Gravity raises the vertical speed each frame of flight
}

TEST_F(BallTest, StyleBTapCancelsAndALaterAimReusesTheLastDirection) {
    SpawnBall(Vec3(0.f, 10.f, 0.f), true);
    // A tap with no direction ever given: no aim formed, nothing fired, pointer hidden.
    Down(START);
    Frame();
    Up();
    Frame();
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
    EXPECT_EQ(ball->SpawnedRopeController(), nullptr);
    EXPECT_FALSE(Hook()->isShooting());
    EXPECT_EQ(Count("state", "\"to\":\"BallShoot\""), 0);

    // An aim up and forward, fired into nothing: the rope tears and the ball is ready again.
    Down(START);
    Frame();
    Move(START + Vec2(150.f, -150.f));
    RunFor(0.3f);
    Up();
    ASSERT_TRUE(RunUntil([&] { return ball->IsInState<BallReadyToAim>(); }, 3.f));
    const Vec3 first = ball->lastAimDirection();

    // A new aim without touching the stick fires the same way.
    RunFor(0.3f);
    Down(START);
    RunFor(0.3f);
    Up();
    Frame();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    EXPECT_EQ(ball->lastAimDirection(), first);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Direction(Hook()->velocity()), Direction(first), 0.03f)));
}

TEST_F(BallTest, TouchesAreRefusedBeforeTheGameAndWhileTheHookFlies) {
    SpawnBall(Vec3(0.f, 10.f, 0.f), false, false);
    Down(START);
    Frame();
    EXPECT_FALSE(ball->CurrentState().has_value());
    EXPECT_FALSE(ball->IsFingerDown());
    Up();
    Frame();

    ball->MarkReadyForGame();
    ball->DisableInput();
    Down(START);
    Frame();
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
    Up();
    Frame();
    ball->EnableInput();

    Down(START);
    Frame();
    Up();
    Frame();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    // A finger while the hook flies starts no aim, and its release fires nothing.
    Down(START);
    Frame();
    EXPECT_TRUE(ball->IsFingerDown());
    EXPECT_FALSE(ball->IsInState<BallAiming>());
    Up();
    Frame();
    EXPECT_EQ(Count("state", "\"to\":\"BallShoot\""), 1);
}

TEST_F(BallTest, AimingSlowsTimeUntilTheRelease) {
    SpawnBall();
    Down(START);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(rt.time().timeScale, 0.4f);
    EXPECT_TRUE(ball->BallAim->activeSelf());
    Up();
    Frame();
    EXPECT_FLOAT_EQ(rt.time().timeScale, 1.f);
    EXPECT_FALSE(ball->BallAim->activeSelf());
}

TEST_F(BallTest, AStyleBTapNeverRevivesABrokenOrFinishedBall) {
    SpawnBall(Vec3(0.f, 10.f, 0.f), true);
    // A cancelled tap leaves the aim indicator at zero scale.
    Down(START);
    Frame();
    Up();
    Frame();
    ASSERT_EQ(ball->BallAim->transform()->localScale(), Vec3(0.f));
    ball->ChangeState<BallKill>();
    Down(START);
    Frame();
    Up();
    Frame();
    EXPECT_TRUE(ball->IsInState<BallKill>());
    ball->HardStopFInish();
    Down(START);
    Frame();
    Up();
    Frame();
    EXPECT_TRUE(ball->IsInState<BallFinish>());
}
