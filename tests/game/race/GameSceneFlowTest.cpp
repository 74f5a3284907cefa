// The shipped game scene with the real ball: a gate takes the ball from its collider and the
// ball's flying copy earns the life, the level flow's respawn fade hands the ball back (spending
// the life), and a win pays the level's coins through the success screen's burst.
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Storage.h"
#include "game/ball/Ball.h"
#include "game/presentation/UIManager.h"
#include "game/race/Checkpoint.h"
#include "game/race/LifeUIPanel.h"
#include "tests/game/race/RaceRun.h"

namespace {

// Follows the shipped scene through its longer chains: gate to life, break to respawn, and win to
// payout. The constructor captures events before loading the first two scenes, and a test then
// starts a chain with a collider or a bus event and runs frames until the result is due. Waits are
// counted in frames of 1/60 s, so the frame counts encode the timing of the fade and the screens.
// Results come from manager state and from counts of captured event lines.
struct GameSceneFlowTest : ::testing::Test {
    GameSceneFlowTest() {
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
    int Count(const std::string& needle) {
        int n = 0;
        for (const std::string& line : rt.events().captured()) n += line.find(needle) != std::string::npos;
        return n;
    }
    engine::Runtime rt;
};

}  // namespace

TEST_F(GameSceneFlowTest, AGateRecordsThePlayersBallOnceByItsKey) {
    Ball* ball = rt.FindObjectOfType<Ball>();
    ASSERT_NE(ball, nullptr);
    engine::Collider* collider = ball->gameObject()->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    auto gateTemplate = rt.assets().LoadTemplate("templates/race/Checkpoint");
    Checkpoint* gate = engine::Instantiate(*gateTemplate)->GetComponent<Checkpoint>();
    Checkpoints().AddCheckpoint(gate);
    gate->OnTriggerEnter(*collider);
    // A second entry of the same gate must add neither a checkpoint line nor, later on, a second
    // life.
    gate->OnTriggerEnter(*collider);
    const auto& dict = Checkpoints().checkpointData().BallKeyToCheckPointInfoDict;
    ASSERT_EQ(dict.count(Ball::BALL_ID), 1u);
    EXPECT_EQ(dict.at(Ball::BALL_ID).Index, gate->OrderedIndex());
    EXPECT_EQ(Count("\"kind\":\"checkpoint\""), 1);
    // A copy of the ball flies to the hearts; the life counts when it lands.
    EXPECT_EQ(Checkpoints().lifeCount(), 0);
    // The flight time is not fixed here: the loop stops at the first life and gives up after 600
    // frames, which is 10 s. The check after it catches a life that never lands.
    for (int i = 0; i < 600 && Checkpoints().lifeCount() == 0; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Checkpoints().lifeCount(), 1);
    EXPECT_EQ(Count("\"kind\":\"life\""), 1);
}

TEST_F(GameSceneFlowTest, TheRespawnFadeStartsTheBallFromItsCheckpoint) {
    // The break needs a life to lead to a respawn; without one the level would fail instead of
    // fading.
    Checkpoints().AddLife();
    rt.FindObjectOfType<Vexlo::Tech::EventManager>()->TriggerEvent(
        Vexlo::Tech::Bindings::Events::OnPlayerKilled);
    // The fade is still running at 25 frames (about 0.42 s), and by 35 frames (about 0.58 s) the
    // ball must have been handed back. The flag stays set after that, until the screen has
    // cleared.
    for (int i = 0; i < 25; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Count("\"step\":\"checkpoint\""), 0);
    for (int i = 0; i < 10; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Count("\"step\":\"checkpoint\""), 1);
    EXPECT_TRUE(Level().IsCheckpointSpawnInProgress());
    for (int i = 0; i < 60; ++i) rt.Frame(1.f / 60);
    EXPECT_FALSE(Level().IsCheckpointSpawnInProgress());
    // No gate passed yet: the life takes the ball back to the level start.
    EXPECT_EQ(Checkpoints().lifeCount(), 0);
    EXPECT_EQ(Count("\"step\":\"spawned\""), 1);
    EXPECT_EQ(rt.FindObjectOfType<Ball>()->transform()->position(), Checkpoints().LevelStartSpawnPos());
}

TEST_F(GameSceneFlowTest, ABreakDuringTheFadeStartsTheSequenceOver) {
    Checkpoints().AddLife();
    auto* bus = rt.FindObjectOfType<Vexlo::Tech::EventManager>();
    bus->TriggerEvent(Vexlo::Tech::Bindings::Events::OnPlayerKilled);
    // The second break comes 18 frames, or 0.3 s, into the first fade.
    for (int i = 0; i < 18; ++i) rt.Frame(1.f / 60);
    bus->TriggerEvent(Vexlo::Tech::Bindings::Events::OnPlayerKilled);
    // Now 43 frames (about 0.72 s) have passed since the first break, long enough for its fade to
    // have reached the checkpoint step, but only 25 since the second. A count of 0 therefore shows
    // that the first sequence was dropped.
    for (int i = 0; i < 25; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Count("\"step\":\"checkpoint\""), 0);  // the first fade was replaced
    for (int i = 0; i < 90; ++i) rt.Frame(1.f / 60);
    // Exactly one step shows that the two breaks did not each hand the ball back.
    EXPECT_EQ(Count("\"step\":\"checkpoint\""), 1);
    EXPECT_FALSE(Level().IsCheckpointSpawnInProgress());
}

TEST_F(GameSceneFlowTest, TheWinPaysTheLevelsCoinsThroughTheSuccessScreen) {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    CurrencyManager* currency = sdk->GetManager<CurrencyManager>();
    // The payout is checked as a difference, so the test does not depend on the balance the player
    // starts with.
    const int before = currency->GetCurrencyCount(Vexlo::Tech::Bindings::Currency::Coin);
    Level().SetCoinObtainedInLevel(12);
    rt.FindObjectOfType<Vexlo::Tech::EventManager>()->TriggerEvent(Vexlo::Tech::Bindings::Events::OnGameEnd);
    // 70 frames are about 1.17 s, enough for the success screen to open. The reward is 12 coins x
    // 5 = 60.
    for (int i = 0; i < 70; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(Level().TotalReward(), 60);
    EXPECT_EQ(sdk->GetManager<Vexlo::Tech::UIManager>()->CurrentScreenType(),
              Vexlo::Tech::Bindings::GameCanvasScreenTypes::GameOverSuccessScreen);
    // The coins are paid by the burst rather than at the win, so four more seconds are run before
    // the balance is read.
    for (int i = 0; i < 240; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(currency->GetCurrencyCount(Vexlo::Tech::Bindings::Currency::Coin), before + 60);
}
