// The ball's feel and the payouts come from the shipped tuning assets: a designer's edit to
// content/config/tuning/*.json must reach the components that play and pay, not stop at a file
// nothing names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/ball/Ball.h"
#include "game/practice/TreasureChest.h"
#include "game/race/RaceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/race/LevelManager.h"

TEST(TuningContent, ThePlayingAndPayingComponentsReadTheShippedAssets) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    rt.scenes().LoadBuildList();
    rt.scenes().LoadScene(0);
    rt.scenes().LoadScene("Game");
    const std::vector<Ball*> balls = rt.FindObjectsOfType<Ball>(true);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(&balls[0]->Tuning(), rt.assets().Load<BallTuning>("config/tuning/Ball").get());

    std::shared_ptr<Earnings> shipped = rt.assets().Load<Earnings>("config/tuning/Economy");
    ASSERT_TRUE(shipped);
    const std::vector<LevelManager*> flows = rt.FindObjectsOfType<LevelManager>(true);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(&flows[0]->Rewards(), shipped.get());
    const std::vector<RaceManager*> races = rt.FindObjectsOfType<RaceManager>(true);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0]->m_Earnings.Get(), shipped.get());
    engine::GameObject* chest =
        engine::Instantiate(*rt.assets().LoadTemplate("templates/practice/TreasureChest"));
    EXPECT_EQ(chest->GetComponent<TreasureChest>()->m_Earnings.Get(), shipped.get());
}
