// The player's real ball dropped onto the shipped track templates, through the physics world:
// contacts and trigger volumes reach the obstacles, pickups and finish as in a level.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallFinish.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallSliding.h"
#include "tests/game/track/TrackFixture.h"

struct TrackPhysicsTest : TrackTest {
    TrackPhysicsTest() {
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>());
    }
    void SetUp() override {
        TrackTest::SetUp();
        // No scene is loaded in this fixture, so the framework managers are created from their
        // template here.
        BootFramework();
    }
    // The ball rig, ready to play, `height` above the origin.
    Ball* DropBall(float height) {
        // The ball is placed before the first frame, so it never steps from its template position.
        // That frame already moves the world, so tests spawn the target before calling this.
        engine::GameObject* rig = Spawn("templates/ball/Ball");
        Ball* ball = rig->GetComponentInChildren<Ball>();
        ball->transform()->SetPosition(engine::Vec3(0, height, 0));
        rt.Frame(1.f / 60);
        ball->MarkReadyForGame();
        return ball;
    }
    // Tests `done` after each frame, never before the first, so a condition that already holds
    // still costs one frame. Time is game time, and running out gives false.
    template <class F>
    bool RunUntil(F done, float seconds) {
        const double end = rt.time().time + seconds;
        while (rt.time().time < end) {
            rt.Frame(1.f / 60);
            if (done()) return true;
        }
        return false;
    }
    int Count(const std::string& kind, const std::string& text) {
        int n = 0;
        for (const std::string& l : Lines(kind)) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(TrackPhysicsTest, BallFallingThroughACoinCountsItOnceAndTheCoinFliesIn) {
    engine::GameObject* coin = Spawn("templates/track/CoinGrabResource", engine::Vec3(0, 0, 0));
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle.
    engine::Ref<engine::GameObject> alive(coin);
    DropBall(8.f);
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 4.f));
    EXPECT_EQ(Count("coin", "\"flying\""), 1);
}

TEST_F(TrackPhysicsTest, BallFallingOnABombDies) {
    engine::GameObject* bomb = Spawn("templates/track/Bomb", engine::Vec3(0, 0, 0));
    engine::Ref<engine::GameObject> alive(bomb);
    Ball* ball = DropBall(5.f);
    EXPECT_TRUE(RunUntil([&] { return ball->IsInState<BallKill>(); }, 3.f));
    // The kill state is seen first; the bomb gets one more frame to disappear.
    rt.Frame(1.f / 60);
    EXPECT_FALSE(alive);
}

TEST_F(TrackPhysicsTest, BallLandingOnATrampolineIsThrownUpAndForward) {
    Spawn("templates/track/Trampoline", engine::Vec3(0, 0, 0));
    Ball* ball = DropBall(4.f);
    // A falling ball has negative y speed, so more than 5 means the pad threw it. It was dropped
    // without sideways motion, so the z speed comes from the pad too.
    EXPECT_TRUE(RunUntil([&] { return ball->BallRB->velocity().y > 5.f; }, 3.f));
    EXPECT_GT(ball->BallRB->velocity().z, 1.f);
    // 6 is above the drop height of 4, so a plain bounce wouldn't reach it.
    EXPECT_TRUE(RunUntil([&] { return ball->transform()->position().y > 6.f; }, 2.f));
}

TEST_F(TrackPhysicsTest, BallCrossingTheHardStopFinishEndsTheLevel) {
    Spawn("templates/track/HardStopFinish", engine::Vec3(0, -2, 0));
    Ball* ball = DropBall(12.f);
    EXPECT_TRUE(RunUntil([&] { return ball->IsInState<BallFinish>(); }, 3.f));
    // Half a second more lets a repeated game end show up as a count of 2.
    RunFor(0.5f);
    EXPECT_EQ(Count("event", "\"OnGameEnd\""), 1);
}

TEST_F(TrackPhysicsTest, BallLandingOnAWaterSlideRidesIt) {
    Spawn("templates/track/WaterSlide", engine::Vec3(0, -6, -2));
    Ball* ball = DropBall(3.f);
    // These 0.6 s come before the 3 s limit and aren't watched: a slide that started and ended
    // within them would not count.
    RunFor(0.6f);
    EXPECT_TRUE(RunUntil([&] { return ball->IsInState<BallSliding>(); }, 3.f));
}
