// Upgrades: the price rules, buying (coins and level together, refusals that say why, the limit),
// the records across runs and hostile saves, and the panel's place in the level flow.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/economy/PurchaseMessageUI.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeSystemManager.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;
using Currency = Bindings::Currency;

namespace {

constexpr const char* ECONOMY_SCENES = "economy/scenes.json";
// The test upgrades: 0 LINEAR 100 + 50/level (limit 3), 1 EXPONENTIAL 200 x 1.5^level (limit 5),
// 2 RIGGED [10, 20] from game level 2 on [30, 40] (limit 2).
enum { LINEAR = 0, EXPONENTIAL = 1, RIGGED = 2 };

// A race run on the economy scenes whose Price and Message helpers read what the player sees, the
// label and the shown text, not the numbers behind them.
struct UpgradeRun : RaceRun {
    explicit UpgradeRun(const std::string& dir = "") : RaceRun(dir, ECONOMY_SCENES) {}
    UpgradeSystemManager& upgrades() const { return *sdk().GetManager<UpgradeSystemManager>(); }
    std::string Price(int i) const { return upgrades().buttonAt(i)->priceLabel()->text(); }
    std::string Message() const {
        return sdk().GetManager<UpgradeSystemManager>()->gameObject()->GetComponentInChildren<PurchaseMessageUI>(true)
            ->shownMessage();
    }
};

using UpgradeSaveTest = RaceDataDirTest;

// Reads the file afresh on each call. A missing or broken save makes the parse throw, which fails
// the test at once.
nlohmann::json OnDisk(const std::string& dir) {
    return nlohmann::json::parse(std::ifstream(dir + "/gameData.json"));
}

}  // namespace

TEST(UpgradeTest, PriceRules) {
    // The price rises by a fixed amount per level: at level 4 it is 100 + 4 x 25 = 200.
    Upgrade linear;
    linear.upgradgeType = UpgradeProgress::LINEAR;
    linear.initialValue = 100;
    linear.upgradeCostGrowth = 25;
    Upgrade nonLinear;
    nonLinear.upgradgeType = UpgradeProgress::NON_LINEAR;
    // The two numbers are the ends of the price range and the curve says how far along it a level
    // is. Level 50 lands halfway, at 200, and level 250 is past the end of the curve and stays at
    // 300.
    nonLinear.multiplicationFactor = {100, 300};
    nonLinear.costGrowth = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Upgrade multiplicative;
    multiplicative.upgradgeType = UpgradeProgress::MULTIPLICATIVE;
    // This rule ignores the level: 40 x 1.5 = 60 at level 0 and at level 7 alike.
    multiplicative.cost = 40;
    multiplicative.multiplier = 1.5f;
    Upgrade exponential;
    exponential.upgradgeType = UpgradeProgress::EXPONENTIAL;
    exponential.initialValue = 100;
    // The rate is a percentage that compounds: 100 x 1.1 x 1.1 = 121 at level 2.
    exponential.rateOfChange = 10;
    Upgrade rigged;
    rigged.upgradgeType = UpgradeProgress::RIGGED;
    rigged.limit = 2;
    rigged.costTable = {5, 9};
    // The second table is used only when the caller says that the second game level has been
    // reached: level 1 costs 9 from the first table and 90 from the second. Level 2 is past both,
    // so the price passed in, here -1, comes back unchanged.
    rigged.HasLevelBasedCostTable = true;
    rigged.SecondLevelOnwardsCostTable = {50, 90};
    const struct {
        const Upgrade* upgrade;
        int level;
        bool secondLevelOnwards;
        float expected;
    } rows[] = {
        {&linear, 0, false, 100},         {&linear, 4, false, 200},          {&nonLinear, 50, false, 200},
        {&nonLinear, 250, false, 300},    {&multiplicative, 0, false, 60},   {&multiplicative, 7, false, 60},
        {&exponential, 2, false, 121},    {&rigged, 1, false, 9},            {&rigged, 1, true, 90},
        {&rigged, 2, false, -1 /*kept*/},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(r.upgrade->PriceForLevel(r.level, r.secondLevelOnwards, -1.f), r.expected, 1e-3)
            << "level " << r.level << " rule " << static_cast<int>(r.upgrade->upgradgeType);
}

TEST(UpgradeTest, ABuyTakesThePriceRaisesTheLevelAndAnnouncesIt) {
    UpgradeRun run;
    run.currency().SetCurrencyCount(Currency::Coin, 1000);
    // The event passes a pointer and the test reads it after the event is over, so it must point
    // at a record that outlives the announcement.
    const UpgradeDataPojo* heard = nullptr;
    run.sdk().GetManager<Vexlo::Tech::EventManager>()->StartListening(
        Bindings::Events::OnUpgrade, [&heard](const std::any& data) {
            if (auto* p = std::any_cast<const UpgradeDataPojo*>(&data)) heard = *p;
        });
    UpgradeSystemManager& up = run.upgrades();
    EXPECT_EQ(run.Price(EXPONENTIAL), "200");
    up.OnUpgradeButtonClick(EXPONENTIAL);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 800);
    EXPECT_EQ(up.GetUpgradeLvlOf(EXPONENTIAL), 1);
    // One level up, 200 x 1.5 = 300: the label already shows the next price when the click
    // returns.
    EXPECT_EQ(run.Price(EXPONENTIAL), "300");
    // Stored levels start at 0 while the label counts from 1, so level 1 reads LEVEL 2.
    EXPECT_EQ(up.buttonAt(EXPONENTIAL)->levelLabel()->text(), "LEVEL 2");
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->index, EXPONENTIAL);
    EXPECT_EQ(heard->level, 1);
    EXPECT_FLOAT_EQ(up.GetEffect(UpgradeEffect::PowerTime), 2.f);
    // The logged price is the 200 that was paid, not the 300 the next level will cost.
    EXPECT_EQ(run.Lines("upgrade").back(),
              R"({"t":0,"kind":"upgrade","id":1,"level":1,"price":200,"outcome":"bought"})");
    EXPECT_EQ(run.Lines("analytics").back(), R"({"t":0,"kind":"analytics","name":"design","id":"UpgradeClick:1"})");
}

TEST(UpgradeTest, TooFewCoinsOrTheLimitBuyNothingAndTheShortfallIsShown) {
    UpgradeRun run;
    UpgradeSystemManager& up = run.upgrades();
    // One coin short of the first price of 100, the closest case that must still be refused.
    run.currency().SetCurrencyCount(Currency::Coin, 99);
    EXPECT_FALSE(up.buttonAt(LINEAR)->affordable());
    // Calls the manager although the button already shows as not affordable: the refusal has to
    // hold without help from the button.
    up.OnUpgradeButtonClick(LINEAR);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 99);
    EXPECT_EQ(up.GetUpgradeLvlOf(LINEAR), 0);
    EXPECT_EQ(run.Message(), "NOT ENOUGH COINS");
    // The message clears itself; nothing in the test dismisses it.
    run.RunFor(2.f);
    EXPECT_EQ(run.Message(), "");

    // RIGGED at its limit keeps its last price, shows MAX and takes nothing.
    run.currency().SetCurrencyCount(Currency::Coin, 100);
    // The two clicks cost 10 and then 20, so 100 coins become 70 and the upgrade stands at its
    // limit of 2.
    up.OnUpgradeButtonClick(RIGGED);
    up.OnUpgradeButtonClick(RIGGED);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 70);
    EXPECT_EQ(run.Price(RIGGED), "MAX");
    EXPECT_FLOAT_EQ(up.GetUpgradeCostOf(RIGGED), 20.f);
    // The 70 coins would cover the kept price of 20, so only the limit can be what refuses this
    // click.
    up.OnUpgradeButtonClick(RIGGED);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 70);
    EXPECT_EQ(up.GetUpgradeLvlOf(RIGGED), 2);
}

TEST_F(UpgradeSaveTest, CoinsAndLevelReachTheDiskInOneWrite) {
    UpgradeRun run(dir);
    run.currency().SetCurrencyCount(Currency::Coin, 500);
    run.rt.Frame(1.f / 60);  // the balance's own write, at its frame's end
    // Counted after the balance has reached the disk, so that write is not mistaken for the
    // purchase's.
    const size_t savesBefore = run.Lines("save").size();
    run.upgrades().OnUpgradeButtonClick(LINEAR);
    // One atomic commit carries both the debit and the level: no moment on disk has one alone.
    const std::vector<std::string> saves = run.Lines("save");
    // No frame has run since the click, so the commit happened inside it. The saved balance below
    // is 500 - 100 = 400.
    ASSERT_EQ(saves.size(), savesBefore + 1);
    EXPECT_NE(saves.back().find(R"("op":"commit","ok":true)"), std::string::npos);
    const nlohmann::json disk = OnDisk(dir);
    EXPECT_EQ(disk["KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin"], 400);
    EXPECT_EQ(disk["upgrades0"]["Level"], 1);
    // The stored cost is that of the next level, 100 + 50 = 150, not the 100 just paid.
    EXPECT_FLOAT_EQ(disk["upgrades0"]["Cost"].get<float>(), 150.f);
}

TEST_F(UpgradeSaveTest, LevelsLoadInTheNextRunAndBadRecordsAreClamped) {
    // Three kinds of damage: a valid level with a wrong price, a level far past the limit, and a
    // record whose cost is text and whose level is negative.
    std::ofstream(dir + "/gameData.json") << R"({"upgrades0": {"Cost": 1, "Level": 2},
        "upgrades1": {"Cost": 5, "Level": 99}, "upgrades2": {"Cost": "free", "Level": -4}})";
    UpgradeRun run(dir);
    UpgradeSystemManager& up = run.upgrades();
    EXPECT_EQ(up.GetUpgradeLvlOf(LINEAR), 2);
    // Two levels at 50 each on top of 100 give 200, so editing the price in a save does not make
    // an upgrade cheaper.
    EXPECT_FLOAT_EQ(up.GetUpgradeCostOf(LINEAR), 200.f);  // recomputed, not the stored 1
    EXPECT_EQ(up.GetUpgradeLvlOf(EXPONENTIAL), 5);        // clamped to the limit
    EXPECT_EQ(run.Price(EXPONENTIAL), "MAX");
    EXPECT_EQ(up.GetUpgradeLvlOf(RIGGED), 0);  // unreadable: a fresh record
    // The first price of the first table: this run has not reached game level 2, so the second
    // table does not apply yet.
    EXPECT_EQ(run.Price(RIGGED), "10");
}

TEST_F(UpgradeSaveTest, FromGameLevelTwoTheSecondCostTableAppliesAndResetKeepsTheProtected) {
    {
        UpgradeRun run(dir);
        run.currency().SetCurrencyCount(Currency::Coin, 1000);
        run.upgrades().OnUpgradeButtonClick(LINEAR);
        run.upgrades().OnUpgradeButtonClick(EXPONENTIAL);
        run.PlayLevel(2);
        // The level load re-reads the records at game level 2.
        EXPECT_EQ(run.Price(RIGGED), "30");
        run.upgrades().Reset();
        EXPECT_EQ(run.upgrades().GetUpgradeLvlOf(LINEAR), 0);
        EXPECT_EQ(run.upgrades().GetUpgradeLvlOf(EXPONENTIAL), 1);  // ShouldAllowReset false
    }
    UpgradeRun next(dir);
    // Read by a new run on the same directory, so the protected level was kept in the save as well
    // as in memory.
    EXPECT_EQ(next.upgrades().GetUpgradeLvlOf(EXPONENTIAL), 1);
}

TEST(UpgradeTest, TheLevelFlowShowsTheEntryBetweenLevelsAndClosesThePanelAtPlay) {
    UpgradeRun run;
    run.PlayLevel(1);
    UpgradeSystemManager& up = run.upgrades();
    auto* entry = up.gameObject()->transform()->Find("Entry");
    // Checked before use, because the lines below dereference the entry.
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->gameObject()->activeSelf());
    // The panel is opened on purpose before play starts; without this, its being closed at the end
    // would prove nothing.
    up.Show();
    EXPECT_TRUE(up.isShown());
    run.level().EnableForGameScreen();
    run.level().StartGame();
    // Gives the flow half a second to act on the start; after that both the panel and its entry
    // must be gone, so the shop cannot be opened during play.
    run.RunFor(0.5f);
    EXPECT_FALSE(up.isShown());
    EXPECT_FALSE(entry->gameObject()->activeSelf());
}
