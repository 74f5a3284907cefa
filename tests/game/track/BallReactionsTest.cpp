// What the track does to the player's own ball: the bomb kills it, the trampoline throws it, the
// glass wall turns it away whole, hoops pay it by how close it passed, the event bus reaches every
// obstacle, and the hard-stop finish ends the level once.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallFinish.h"
#include "game/ball/states/BallKill.h"
#include "game/track/Bomb.h"
#include "game/track/CoinTraversal.h"
#include "game/track/GlassWall.h"
#include "game/track/HardStopFinish.h"
#include "game/track/Hoop.h"
#include "game/track/ObstacleEventBus.h"
#include "game/track/Trampoline.h"
#include "tests/game/track/TrackFixture.h"

// The input and UI subsystems are added in the constructor, so they exist before SetUp boots the
// framework and spawns the ball.
struct BallReactionsTest : TrackTest {
    BallReactionsTest() {
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>());
    }
    void SetUp() override {
        TrackTest::SetUp();
        BootFramework();
        engine::GameObject* rig = Spawn("templates/ball/Ball");
        // The template's root is a rig and the search goes down through its children, so ball may
        // sit on a different object than rig.
        ball = rig->GetComponentInChildren<Ball>();
        ball->transform()->SetPosition(engine::Vec3(0, 1, 0));
        // One frame passes between placing the ball and marking it ready, so the tests begin with
        // a ball that has already been updated once.
        rt.Frame(1.f / 60);
        ball->MarkReadyForGame();
    }
    Ball* ball = nullptr;
};

TEST_F(BallReactionsTest, BombKillsTheBallAndIsGone) {
    engine::GameObject* go = Object("Bomb", engine::Vec3(0, 1, 2));
    // Turns false once the object is destroyed, which the plain pointer could not tell.
    engine::Ref<engine::GameObject> alive(go);
    // The tests call the hit handlers directly, so no physics contact has to happen first.
    go->AddComponent<Bomb>()->OnBallHit(*ball);
    EXPECT_TRUE(ball->IsInState<BallKill>());
    // The bomb is checked a frame after the hit, not straight after the call.
    rt.Frame(1.f / 60);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Lines("particle").empty(), false);
}

TEST_F(BallReactionsTest, TrampolineReplacesTheBallsVelocityWithItsJump) {
    auto* pad = Object("Pad", engine::Vec3(0, 0, 0))->AddComponent<Trampoline>();
    pad->m_JumpForce = 30.f;
    // Sideways and falling speed to be wiped out. If the jump were added to it instead, the result
    // would be off by about 20.6, the length of (3, -20, 4).
    ball->BallRB->SetVelocity(engine::Vec3(3, -20, 4));
    pad->OnBallHit(*ball);
    // The force acts as an impulse: the speed is 30 divided by the ball's mass, so a heavier ball
    // leaves more slowly.
    const engine::Vec3 expected = pad->JumpDirection() * (30.f / ball->BallRB->mass());
    EXPECT_NEAR(glm::length(ball->BallRB->velocity() - expected), 0.f, 1e-3f);
}

TEST_F(BallReactionsTest, BallRollingIntoGlassLeavesItWhole) {
    auto* wall = Spawn("templates/track/GlassWall", engine::Vec3(0, 0, 3))->GetComponent<GlassWall>();
    wall->OnBallHit(*ball);
    EXPECT_FALSE(wall->IsWallBroken());
    EXPECT_TRUE(wall->m_SingleWall->activeSelf());
}

TEST_F(BallReactionsTest, EventBusHandsTheBallToEveryObstacleRealFirst) {
    std::vector<std::string> log;
    // All obstacles write to the same list, so the list shows the order between them and not just
    // that each was called.
    auto make = [&](const char* name) {
        auto* o = Object(name)->AddComponent<RecordingObstacle>();
        o->log = &log;
        return o;
    };
    auto* bus = Object("Bus")->AddComponent<ObstacleEventBus>();
    bus->m_RealObstacle = make("Real");
    bus->m_OptionalObstacles = {make("A"), make("B")};
    bus->OnBallHit(*ball);
    EXPECT_EQ(log, (std::vector<std::string>{"Real.OnBallHit", "A.OnBallHit", "B.OnBallHit"}));
}

TEST_F(BallReactionsTest, HoopPaysTheBallByHowCloseItPassed) {
    // The hoop's centre is half a unit to the side of where the ball was placed, so the ten coins
    // are the pay for a pass off centre.
    auto* hoop = Spawn("templates/track/Hoop", engine::Vec3(0.5f, 1, 0))->GetComponent<Hoop>();
    rt.Frame(1.f / 60);
    hoop->OnBallHit(*ball);
    // The coins are counted as live objects, so the run gives the hoop time to release them.
    RunFor(0.6f);
    EXPECT_EQ(rt.FindObjectsOfType<CoinTraversal>().size(), 10u);
}

TEST_F(BallReactionsTest, HardStopFinishEndsTheLevelOnceForThePlayerOnly) {
    auto* finish =
        Spawn("templates/track/HardStopFinish", engine::Vec3(0, 0, 5))->GetComponent<HardStopFinish>();
    // A collider with no ball on it must leave the finish unused, so that the player can still
    // trigger it afterwards.
    engine::GameObject* other = Object("Other");
    auto* otherCollider = other->AddComponent<engine::SphereCollider>();
    finish->OnTriggerEnter(*otherCollider);
    EXPECT_FALSE(finish->HasFinished());

    finish->OnTriggerEnter(*ball->BallCollider);
    // A second contact with the same collider, which must not raise another game end.
    finish->OnTriggerEnter(*ball->BallCollider);
    EXPECT_TRUE(finish->HasFinished());
    EXPECT_TRUE(ball->IsInState<BallFinish>());
    EXPECT_TRUE(ball->BallRB->isKinematic());
    int ends = 0;
    // Counts the logged events, because HasFinished would read true after two endings as well.
    for (const std::string& l : Lines("event")) ends += l.find("\"OnGameEnd\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(ends, 1);
}
