// The skin shop's owner: what a fresh install wears, buying (coins and item together, refusals),
// video unlocks with and without a video to be had, hostile saves, and the free-skin progress.
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/economy/FreeInventoryManager.h"
#include "game/economy/InventoryController.h"
#include "game/sdk/AdsManager.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;
using Currency = Bindings::Currency;

namespace {

// A race run on the economy scenes, with shortcuts to the shop. Item and Worn dereference what
// they look up, so the id must be in the catalogue and the set must have something worn.
struct ShopRun : RaceRun {
    explicit ShopRun(const std::string& dir = "") : RaceRun(dir, "economy/scenes.json") {}
    InventoryController& inventory() const { return *sdk().GetManager<InventoryController>(); }
    InventoryItem& Item(const std::string& id) const { return *inventory().GetInventoryItemForId(id); }
    FreeInventoryManager& free() const { return *inventory().FreeInventoryManager(); }
    std::string Worn(InventorySet set) const { return inventory().CurrentItemIn(set)->ItemId; }
};

// An ad network with a video always ready; the test says how it ends.
struct ReadyProvider : Vexlo::Tech::IAdProvider {
    // Ready for whatever placement is asked about, so whether a video is to be had depends only on
    // this provider being set.
    bool IsRewardedAdReady(const std::string&) const override { return true; }
    bool IsInterstitialReady() const override { return false; }
    // Only counts the request and returns, leaving the video open. The test then plays the
    // network's part by calling the ads manager's rewarded and closed callbacks itself.
    void ShowRewardedAd(const std::string&) override { ++shown; }
    void ShowInterstitialAd() override {}
    int shown = 0;
};

using ShopSaveTest = RaceDataDirTest;

}  // namespace

TEST(InventoryTest, AFreshInstallOwnsAndWearsTheDefaults) {
    ShopRun run;
    EXPECT_EQ(run.Worn(InventorySet::Balls), "Ball_1");
    EXPECT_EQ(run.Worn(InventorySet::Trails), "Trail_1");
    // The whole set is compared, so an extra item given away on a fresh install fails here as well
    // as a missing default.
    EXPECT_EQ(run.inventory().AvailableItems(), (std::set<std::string>{"Ball_1", "Trail_1"}));
}

TEST_F(ShopSaveTest, BuyingTakesTheCoinsOwnsAndWearsTheItemInOneWrite) {
    ShopRun run(dir);
    std::vector<std::string> heard;
    run.inventory().OnItemBought.AddListener([&heard](InventoryItem* i) { heard.push_back(i->ItemId); });
    run.currency().SetCurrencyCount(Currency::Coin, 150);
    // Ball_2 costs 200, as the drop from 250 to 50 further down shows. With 150 the purchase stops
    // before anything is touched: no item, no debit.
    EXPECT_EQ(run.inventory().BuyItemWithCoins(run.Item("Ball_2")), InventoryController::BuyResult::NotEnoughCoins);
    EXPECT_FALSE(run.inventory().IsItemBought("Ball_2"));
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 150);

    run.currency().SetCurrencyCount(Currency::Coin, 250);
    run.rt.Frame(1.f / 60);  // the balance's own write, at its frame's end
    // Counted only after the balance has been written, so the one extra save below can come from
    // nothing but the purchase.
    const size_t saves = run.Lines("save").size();
    EXPECT_EQ(run.inventory().BuyItemWithCoins(run.Item("Ball_2")), InventoryController::BuyResult::Bought);
    EXPECT_EQ(run.Lines("save").size(), saves + 1);  // one commit carries the coins and the item
    // Read with no frame in between: the purchase commits inside its own call and does not wait
    // for the frame's end like a plain balance change.
    const nlohmann::json disk = nlohmann::json::parse(std::ifstream(dir + "/gameData.json"));
    EXPECT_EQ(disk["KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin"], 50);
    // Searching the dumped text finds the id anywhere in the record, so this check does not depend
    // on how the record is laid out.
    EXPECT_NE(disk["InventoryController_DBKey"].dump().find("Ball_2"), std::string::npos);
    EXPECT_EQ(run.Worn(InventorySet::Balls), "Ball_2");
    EXPECT_EQ(heard, (std::vector<std::string>{"Ball_2"}));
    // Owned already, a video item, or a free one: nothing is sold.
    for (const char* id : {"Ball_2", "Ball_4", "Ball_3"})
        EXPECT_EQ(run.inventory().BuyItemWithCoins(run.Item(id)), InventoryController::BuyResult::Refused) << id;
    // The 50 coins left would not pay for Ball_2 again, yet the answer for it was Refused and not
    // NotEnoughCoins: ownership is decided before the price is compared.
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 50);
}

TEST(InventoryTest, AVideoUnlockNeedsAVideoAndItsReward) {
    ShopRun run;
    auto& ads = *run.sdk().GetManager<Vexlo::Tech::AdsManager>();
    EXPECT_FALSE(run.inventory().IsVideoAvailable());
    run.inventory().BuyItemWithRV(run.Item("Ball_4"));  // no provider: closes at once
    EXPECT_FALSE(run.inventory().IsItemBought("Ball_4"));

    auto provider = std::make_shared<ReadyProvider>();
    // The provider is shared with the ads manager, so the test can still read its count after
    // handing it over.
    ads.SetProvider(provider);
    EXPECT_TRUE(run.inventory().IsVideoAvailable());
    run.inventory().BuyItemWithRV(run.Item("Ball_4"));
    // A close without a reward ends the attempt with nothing unlocked, and must leave the shop
    // able to start the next one.
    ads.OnRewardedVideoAdClosed();  // closed without the reward
    EXPECT_FALSE(run.inventory().IsItemBought("Ball_4"));
    run.inventory().BuyItemWithRV(run.Item("Ball_4"));
    // The reward comes before the close, and the item is checked only after both, so the test does
    // not depend on which of the two hands it over.
    ads.OnRewardedVideoAdRewarded();
    ads.OnRewardedVideoAdClosed();
    EXPECT_TRUE(run.inventory().IsItemBought("Ball_4"));
    EXPECT_EQ(run.Worn(InventorySet::Balls), "Ball_4");
    // Two videos were asked for, the skipped one and the rewarded one.
    EXPECT_EQ(provider->shown, 2);
}

TEST_F(ShopSaveTest, ItemsTheCatalogueLacksAreDroppedAndTheWornOneFallsBack) {
    // Ball_99 is both owned and worn but is not in the catalogue, while Trail_2 is valid in both
    // places. The defaults are missing from the owned list.
    std::ofstream(dir + "/gameData.json") << R"({"InventoryController_DBKey": {
        "ItemSetToCurrentItemIdDict": {"Balls": "Ball_99", "Trails": "Trail_2"},
        "AvailableItems": ["Ball_99", "Trail_2", "Ball_2"]}})";
    ShopRun run(dir);
    // Ball_99 is gone, and Ball_1 and Trail_1 are added although the save did not list them, so
    // there is always a default to fall back on.
    EXPECT_EQ(run.inventory().AvailableItems(), (std::set<std::string>{"Ball_1", "Ball_2", "Trail_1", "Trail_2"}));
    // The fallback is the default ball, not Ball_2, which the save also owns.
    EXPECT_EQ(run.Worn(InventorySet::Balls), "Ball_1");
    EXPECT_EQ(run.Worn(InventorySet::Trails), "Trail_2");
}

TEST(InventoryTest, FreeSkinProgressUnlocksAfterItsStepsThenMovesOn) {
    ShopRun run;
    run.PlayLevel(1);
    std::vector<int> shown;
    // Each call adds one of the five steps the first entry needs, 20 percent apiece. The second of
    // running time lets the panel settle before the shown percentage is read.
    for (int step = 0; step < 5; ++step) {
        run.free().ShowPanelAndIncrement();
        run.RunFor(1.f);
        shown.push_back(run.free().ShownPercent());
    }
    EXPECT_EQ(shown, (std::vector<int>{20, 40, 60, 80, 0}));  // the fifth unlocks and moves on
    EXPECT_TRUE(run.inventory().IsItemBought("Ball_3"));
    EXPECT_EQ(run.Worn(InventorySet::Balls), "Ball_3");
    // The 0 read after the fifth step therefore belongs to the second entry, which has not
    // started, and is not a lost unlock.
    EXPECT_EQ(run.free().payload().CurrentIndex, 1);
    run.free().ShowPanelAndIncrement();  // the last entry takes one step
    run.RunFor(1.f);
    EXPECT_TRUE(run.inventory().IsItemBought("Ball_5"));
    EXPECT_TRUE(run.free().payload().NoMoreFreeStuff);
    run.free().ShowPanelAndIncrement();  // nothing more to give
    // The two defaults plus Ball_3 and Ball_5. The call after the last entry must return without
    // adding an item or reading past the end of the list.
    EXPECT_EQ(run.inventory().AvailableItems().size(), 4u);
}
