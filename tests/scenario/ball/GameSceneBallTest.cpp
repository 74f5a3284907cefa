// The player's ball in the shipped game scene with the real level flow and checkpoints: coins
// reach the level's count, and a broken ball comes back at the level start once the fade is over.
#include <gtest/gtest.h>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/framework/BaseGameManager.h"
#include "game/race/CheckpointManager.h"
#include "game/race/LevelManager.h"
#include "tests/support/GameRuntime.h"

namespace {
struct GameScene : ::testing::Test {
    GameScene() { AddGameSubsystems(rt); }
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.events().CaptureInMemory(true);
        rt.scenes().LoadBuildList();
        rt.scenes().LoadScene(0);
        for (int i = 0; i < 240 && !ball; ++i) {
            rt.Frame(1.f / 60);
            ball = rt.FindObjectOfType<Ball>();
        }
        ASSERT_NE(ball, nullptr) << "the game scene holds the player's ball";
        rt.Frame(1.f / 60);
    }
    int Count(const std::string& kind) {
        int n = 0;
        for (const auto& l : rt.events().captured())
            n += l.find("\"kind\":\"" + kind + "\"") != std::string::npos;
        return n;
    }
    engine::Runtime rt;
    Ball* ball = nullptr;
};
}  // namespace

TEST_F(GameScene, CoinsCountForTheLevelAndABrokenBallComesBackAtTheStart) {
    LevelManager* level = Vexlo::Tech::BaseGameManager::Instance()->GetManager<LevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(ball->LevelFlow(), static_cast<IBallLevelFlow*>(level));  // the ball counts into this level
    ball->MarkReadyForGame();
    const int before = level->CoinObtainedInLevel();
    ball->CoinConsumeInitiate();
    ball->CollectCoin();
    EXPECT_EQ(level->CoinObtainedInLevel(), before + 2);

    // With a life in hand, far down the track, then broken: the level flow fades and the ball
    // returns to the level start.
    CheckpointManager* checkpoints =
        Vexlo::Tech::BaseGameManager::Instance()->GetManager<CheckpointManager>();
    checkpoints->AddLife();
    ball->transform()->SetPosition(engine::Vec3(0.f, 2.f, 60.f));
    ball->ChangeState<BallKill>();
    double end = rt.time().unscaledTime + 6.0;
    while (rt.time().unscaledTime < end && !ball->IsInState<BallReadyToAim>()) rt.Frame(1.f / 60);
    std::string log;
    for (const auto& l : rt.events().captured())
        if (l.find("haptic") == std::string::npos && l.find("sound") == std::string::npos) log += l + "\n";
    ASSERT_TRUE(ball->IsInState<BallReadyToAim>()) << log;
    EXPECT_LT(glm::length(ball->transform()->position() - checkpoints->LevelStartSpawnPos()), 1.f);
    EXPECT_GE(Count("respawn"), 3);  // the ball moved, the checkpoint manager spent a life, the ball is back
    EXPECT_FALSE(ball->BallCollider->isTrigger());
}
