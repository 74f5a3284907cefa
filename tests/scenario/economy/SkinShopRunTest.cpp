// The skin shop played through the shipped game: the SKINS button breathes while the coins buy
// something new and slides away at play; in the shop scene the player buys two balls, equips the
// first again, buys a trail and is told when the coins fall short; back in the game and on the
// next launch the ball wears what was chosen, and the coins spent stay spent.
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PurchaseMessageUI.h"
#include "tests/scenario/economy/EconomyRun.h"

namespace {

const char* SKINS_BUTTON = "VexloSDK/InventoryController/EntryCanvas/SkinsButton";
const char* BALLS = "ShopCanvas/Panels/PanelBalls/Content/";
const char* TRAILS = "ShopCanvas/Panels/PanelTrails/Content/";

InventoryController& Shop() {
    return *Vexlo::Tech::VexloSDK::Existing()->GetManager<InventoryController>();
}

// Whether some renderer of the player's ball draws with `skin`'s material, and some trail of it
// with `trail`'s colours.
bool BallWearsSkin(EconomyRun& run, const std::string& skin) {
    const engine::Material* material = Shop().GetInventoryItemForId(skin)->SkinMaterial.Get();
    for (auto* r : run.ball()->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->sharedMaterial() == material) return true;
    return false;
}
bool BallWearsTrail(EconomyRun& run, const std::string& trail) {
    const std::vector<engine::Vec4>& colours = Shop().GetInventoryItemForId(trail)->TrailGradient;
    for (auto* t : run.ball()->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true))
        if (t->colorGradient == colours) return true;
    return false;
}

}  // namespace

TEST_F(EconomyDataDirTest, SkinsBoughtAndEquippedInTheShopAreWornInTheGameAndAfterARestart) {
    int coinsLeft = 0;
    {
        EconomyRun run(dir);
        run.GiveCoins(1000);
        run.WinLevel();  // level 2 loads with coins for a new skin
        ASSERT_TRUE(run.Active(SKINS_BUTTON));
        engine::Transform* skins = run.Resolve(SKINS_BUTTON)->transform();
        float largest = 0.f;
        for (int i = 0; i < 20; ++i, run.RunFor(0.05f)) largest = std::max(largest, skins->localScale().x);
        EXPECT_GT(largest, 1.05f) << "the button pulses";

        run.TapUI(SKINS_BUTTON, 1.5f);
        ASSERT_NE(run.Resolve("ShopCanvas"), nullptr) << "the shop scene is shown";
        const int coins = run.Coins();
        run.TapUI(std::string(BALLS) + "Ball_2");
        run.TapUI("ShopCanvas/Buy");
        run.TapUI(std::string(BALLS) + "Ball_4");
        run.TapUI("ShopCanvas/Buy");
        EXPECT_EQ(Shop().CurrentItemIn(InventorySet::Balls)->ItemId, "Ball_4") << "buying wears it";
        run.TapUI(std::string(BALLS) + "Ball_2");
        ASSERT_TRUE(run.Active("ShopCanvas/Equip"));
        run.TapUI("ShopCanvas/Equip");
        EXPECT_EQ(Shop().CurrentItemIn(InventorySet::Balls)->ItemId, "Ball_2");

        run.TapUI("ShopCanvas/Tabs/TabTrails");
        run.TapUI(std::string(TRAILS) + "Trail_2");
        run.TapUI("ShopCanvas/Buy");
        EXPECT_EQ(run.Coins(), coins - 200 - 300 - 250);
        EXPECT_EQ(run.Lines("inventory", R"("op":"buy")").size(), 3u);

        // Too dear: refused, said on screen, nothing taken.
        run.TapUI(std::string(TRAILS) + "Trail_6");
        run.TapUI("ShopCanvas/Buy", 0.1f);
        EXPECT_TRUE(run.Active("ShopCanvas/Message"));
        EXPECT_EQ(run.Resolve("ShopCanvas/Message/Text")->GetComponent<engine::Text>()->text(),
                  PurchaseMessageUI::NOT_ENOUGH_COINS);
        EXPECT_FALSE(Shop().IsItemBought("Trail_6"));
        coinsLeft = run.Coins();
        EXPECT_EQ(coinsLeft, coins - 750);

        run.TapUI("ShopCanvas/Back", 1.5f);
        ASSERT_NE(run.ball(), nullptr) << "back in the game scene";
        EXPECT_TRUE(BallWearsSkin(run, "Ball_2"));
        EXPECT_TRUE(BallWearsTrail(run, "Trail_2"));
        run.PressPlay();
        run.FirstTouch();
        EXPECT_FALSE(run.Active(SKINS_BUTTON)) << "it slid away at play";
    }
    EconomyRun again(dir);
    EXPECT_EQ(again.Lines("inventory", R"("op":"worn","ball":"Ball_2","trail":"Trail_2")").size(), 1u);
    EXPECT_TRUE(BallWearsSkin(again, "Ball_2"));
    EXPECT_TRUE(BallWearsTrail(again, "Trail_2"));
    EXPECT_FALSE(BallWearsSkin(again, "Ball_4"));
    EXPECT_EQ(again.Coins(), coinsLeft);
}
