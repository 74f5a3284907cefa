// The shipped content: the game scene wires the checkpoint manager to three hearts and a level
// start, the level flow to its fade and result screens; the coin counter, the checkpoint gates
// and the respawner load and are known to the object database.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/storage/Storage.h"
#include "game/economy/AutoCoinCollectUI.h"
#include "game/economy/CurrencyPanelUI.h"
#include "game/levels/GameConfig.h"
#include "game/race/Checkpoint.h"
#include "game/race/LifeUIPanel.h"
#include "game/race/RespawnOnCheckpoint.h"
#include "tests/game/race/RaceRun.h"

TEST(RaceContentTest, TheGameSceneWiresCheckpointsLivesCoinsAndResultScreens) {
    engine::Runtime rt;
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    rt.scenes().LoadBuildList();
    rt.scenes().LoadScene(0);
    rt.scenes().LoadScene(1);
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    ASSERT_NE(root, nullptr);
    CheckpointManager* cm = root->GetManager<CheckpointManager>();
    ASSERT_NE(cm, nullptr);
    ASSERT_NE(root->GetManager<LevelManager>(), nullptr);
    ASSERT_NE(cm->lifeUIPanel(), nullptr);
    EXPECT_EQ(cm->lifeUIPanel()->MaxLives(), 3);
    EXPECT_NE(cm->GetLatestLifeUITransform(), nullptr);
    EXPECT_EQ(cm->LevelStartSpawnPos(), engine::Vec3(0, 5, 0));  // where the ball starts
    EXPECT_NE(rt.FindObjectOfType<AutoCoinCollectUI>(true), nullptr);

    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    CurrencyManager* currency = sdk->GetManager<CurrencyManager>();
    ASSERT_NE(currency, nullptr);
    EXPECT_NE(currency->CoinsUITransform(), nullptr);
    ASSERT_NE(currency->coinsUI()->CurrencyText.Get(), nullptr);

    GameConfig* config = sdk->GetManager<GameLevelManager>()->GameConfig();
    ASSERT_NE(config, nullptr);
    for (const char* key : {"Checkpoint", "CheckpointSmall"}) {
        auto t = config->GetTemplateFor(key);
        ASSERT_TRUE(t) << key;
        engine::GameObject* gate = engine::Instantiate(*t);
        Checkpoint* checkpoint = gate->GetComponent<Checkpoint>();
        ASSERT_NE(checkpoint, nullptr) << key;
        EXPECT_GT(checkpoint->GetBallSpawnPos().y, gate->transform()->position().y) << key;
    }
    auto respawner = config->GetTemplateFor("CheckpointRespawner");
    ASSERT_TRUE(respawner);
    EXPECT_NE(engine::Instantiate(*respawner)->GetComponent<RespawnOnCheckpoint>(), nullptr);
}
