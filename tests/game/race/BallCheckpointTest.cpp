// The shipped game scene with the real ball: a gate takes the ball from its collider, and the
// level flow's respawn fade hands the ball back to its checkpoint.
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Storage.h"
#include "game/ball/Ball.h"
#include "game/race/Checkpoint.h"
#include "game/race/LifeUIPanel.h"
#include "tests/game/race/RaceRun.h"

namespace {

// Runs the real game scene one frame at a time at 60 frames per second. The constructor turns on
// event capture before it loads the first two scenes of the build list, then runs one frame before
// a test begins. Each test acts through a collider or the event bus, then reads the outcome from
// the managers and from the captured event lines.
struct BallCheckpointTest : ::testing::Test {
    BallCheckpointTest() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.events().CaptureInMemory(true);
        rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
        rt.scenes().LoadBuildList();
        rt.scenes().LoadScene(0);
        rt.scenes().LoadScene(1);
        rt.Frame(1.f / 60);
    }
    CheckpointManager& Checkpoints() {
        return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<CheckpointManager>();
    }
    LevelManager& Level() { return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<LevelManager>(); }
    // Adds 0 or 1 for each captured line, so a line that holds the text twice still counts once.
    int Count(const std::string& needle) {
        int n = 0;
        for (const std::string& line : rt.events().captured()) n += line.find(needle) != std::string::npos;
        return n;
    }
    engine::Runtime rt;
};

}  // namespace

TEST_F(BallCheckpointTest, AGateRecordsThePlayersBallOnceByItsKey) {
    Ball* ball = rt.FindObjectOfType<Ball>();
    ASSERT_NE(ball, nullptr);
    engine::Collider* collider = ball->gameObject()->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    auto gateTemplate = rt.assets().LoadTemplate("templates/race/Checkpoint");
    Checkpoint* gate = engine::Instantiate(*gateTemplate)->GetComponent<Checkpoint>();
    // The gate is created here from its template, so the test registers it with the manager before
    // the ball enters.
    Checkpoints().AddCheckpoint(gate);
    gate->OnTriggerEnter(*collider);
    // The same ball enters again: the dictionary entry and the single event line checked below
    // must not change.
    gate->OnTriggerEnter(*collider);
    const auto& dict = Checkpoints().checkpointData().BallKeyToCheckPointInfoDict;
    ASSERT_EQ(dict.count(Ball::BALL_ID), 1u);
    EXPECT_EQ(dict.at(Ball::BALL_ID).Index, gate->OrderedIndex());
    EXPECT_EQ(Count("\"kind\":\"checkpoint\""), 1);
}

TEST_F(BallCheckpointTest, TheRespawnFadeStartsTheBallFromItsCheckpoint) {
    Checkpoints().AddLife();
    rt.FindObjectOfType<Vexlo::Tech::EventManager>()->TriggerEvent(
        Vexlo::Tech::Bindings::Events::OnPlayerKilled);
    // 25 frames are about 0.42 s and 35 about 0.58 s, so the checkpoint step has to fall between
    // those two points.
    for (int i = 0; i < 25; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Count("\"step\":\"checkpoint\""), 0);
    for (int i = 0; i < 10; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Count("\"step\":\"checkpoint\""), 1);
    EXPECT_TRUE(Level().IsCheckpointSpawnInProgress());
    for (int i = 0; i < 60; ++i) rt.Frame(1.f / 60);
    EXPECT_FALSE(Level().IsCheckpointSpawnInProgress());
}
