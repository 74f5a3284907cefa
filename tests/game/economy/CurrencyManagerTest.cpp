// Currency: balances change and are announced, every change is on disk by its frame's end, a later run (or
// an older save) reads them back, the short coin format, and the coin counter.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/Constants.h"
#include "game/economy/CurrencyPanelUI.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;
using Currency = Bindings::Currency;

namespace {

// Reads the label itself rather than the stored balance, so a test can tell a counter that was not
// refreshed from a balance that is wrong. Nothing is checked for null here: the run's scenes must
// hold a wired counter.
std::string CounterText(RaceRun& run) {
    return run.currency().coinsUI()->CurrencyText.Get()->text();
}

using CurrencyPersistenceTest = RaceDataDirTest;

}  // namespace

TEST(CurrencyTest, ChangesUpdateTheBalanceTheCounterAndTheListeners) {
    RaceRun run;
    CurrencyManager& cm = run.currency();
    std::vector<Currency> heard;
    // The listener keeps a reference to heard and is not removed, so the changes must all happen
    // while the vector is alive.
    cm.OnCurrencyUpdated.AddListener([&heard](Currency c) { heard.push_back(c); });
    EXPECT_EQ(cm.GetCurrencyCount(Currency::Coin), 0);
    cm.IncrementCurrencyCountBy(Currency::Coin, 1500);
    // No frame has run since the change: the label is rewritten inside the call, and 1500 already
    // shows in its short form.
    EXPECT_EQ(CounterText(run), "1.5K");
    cm.ReduceCurrencyCountBy(Currency::Coin, 600);
    EXPECT_EQ(cm.GetCurrencyCount(Currency::Coin), 900);
    EXPECT_EQ(CounterText(run), "900");
    cm.SetCurrencyCount(Currency::Star, 7);
    EXPECT_EQ(CounterText(run), "900");  // the counter shows coins only
    // One entry per change, in call order. The Star change is announced too, although the counter
    // ignores it, and the list is complete before a frame has run.
    EXPECT_EQ(heard, (std::vector<Currency>{Currency::Coin, Currency::Coin, Currency::Star}));
    run.rt.Frame(1.f / 60);  // the log holds its lines behind the balance's save until the frame's end
    EXPECT_EQ(run.Lines("currency").back(), R"({"t":0,"kind":"currency","currency":"Star","balance":7})");
    // The key is spelled out because saved balances are found by it: with a different prefix or
    // currency name, coins in existing saves would load as zero.
    EXPECT_EQ(CurrencyManager::GetDBKey(Currency::Coin), "KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin");
}

TEST(CurrencyTest, SpendingBeyondTheBalanceIsTheCallersCheckAndSumsNeverWrap) {
    RaceRun run;
    CurrencyManager& cm = run.currency();
    cm.SetCurrencyCount(Currency::Coin, 50);
    // A shop checks first: 80 does not fit in 50.
    EXPECT_LT(cm.GetCurrencyCount(Currency::Coin), 80);
    // The manager itself has no floor.
    cm.ReduceCurrencyCountBy(Currency::Coin, 80);
    // 50 - 80 goes through as -30, so a caller that skips the comparison above puts the player in
    // debt.
    EXPECT_EQ(cm.GetCurrencyCount(Currency::Coin), -30);
    cm.SetCurrencyCount(Currency::Coin, INT_MAX - 5);
    // A plain int sum would overflow here, which C++ leaves undefined. The result stops at INT_MAX
    // although only 5 of the 100 fit, and the subtraction below stops at INT_MIN in the same way.
    cm.IncrementCurrencyCountBy(Currency::Coin, 100);
    EXPECT_EQ(cm.GetCurrencyCount(Currency::Coin), INT_MAX);
    cm.SetCurrencyCount(Currency::Coin, INT_MIN + 5);
    cm.ReduceCurrencyCountBy(Currency::Coin, 100);
    EXPECT_EQ(cm.GetCurrencyCount(Currency::Coin), INT_MIN);
}

TEST(CurrencyTest, TheDeveloperKeyAddsTenThousandCoins) {
    RaceRun run;
    // The press is queued before the frame because the key is acted on while the frame runs; the
    // balance starts at 0, so the whole 10000 comes from that one press.
    run.rt.AddSubsystem(std::make_unique<engine::InputSystem>())->PressKey('c');
    run.rt.Frame(1.f / 60);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 10000);
}

TEST(CurrencyTest, ShortCoinFormat) {
    // Digits are cut, not rounded: thousands keep two decimals and millions one, and trailing
    // zeros go. So 1009 is 1.009 and shows 1K, 999999 shows 999.99K instead of jumping to 1000K,
    // and 1099999 shows 1M. Below a thousand, and for the negative row, the number is printed as
    // it is.
    const struct {
        float value;
        const char* text;
    } rows[] = {{0, "0"},          {999, "999"},      {1000, "1K"},        {1009, "1K"},    {1010, "1.01K"},
                {1234, "1.23K"},   {1050, "1.05K"},   {999999, "999.99K"}, {1000000, "1M"}, {1099999, "1M"},
                {1100000, "1.1M"}, {2345678, "2.3M"}, {-40, "-40"}};
    for (const auto& r : rows) EXPECT_EQ(Constants::GetCointCountAsString(r.value), r.text) << r.value;
}

TEST(CurrencyTest, TheCounterPunchesOnceForChangesInQuickSuccessionAndNotWhileHidden) {
    RaceRun run;
    CurrencyManager& cm = run.currency();
    engine::Transform* label = cm.coinsUI()->CurrencyText.Get()->transform();
    cm.IncrementCurrencyCountBy(Currency::Coin, 10);
    // The punch starts inside the call that changes the balance, before a frame has run.
    EXPECT_TRUE(engine::Tweens::IsTweening(label));
    // Short enough that the first punch is still running when the second change arrives; a longer
    // wait would let a new punch start and prove nothing.
    run.RunFor(0.05f);
    cm.IncrementCurrencyCountBy(Currency::Coin, 10);
    EXPECT_EQ(CounterText(run), "20");
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);  // the first punch only
    // By now 0.25 s have passed since the first change. The punch must have ended with the scale
    // back at exactly 1, or the label would stay a little too large or small after it.
    run.RunFor(0.2f);
    EXPECT_FALSE(engine::Tweens::IsTweening(label));
    EXPECT_EQ(label->localScale(), engine::Vec3(1.f));

    // Changes while hidden still count, they just do not animate: 20 + 2000 = 2020, which the
    // counter shows as 2.02K once it is back.
    cm.HideCurrencyUI();
    cm.IncrementCurrencyCountBy(Currency::Coin, 2000);
    EXPECT_FALSE(engine::Tweens::IsTweening(label));
    cm.ShowCurrencyUI();
    EXPECT_EQ(CounterText(run), "2.02K");
}

TEST_F(CurrencyPersistenceTest, EveryChangeIsOnDiskByTheEndOfItsFrameForTheNextRun) {
    {
        // The inner block ends this run before the second one opens the same directory, so the
        // second can only know the balances from the file.
        RaceRun run(dir);
        run.currency().IncrementCurrencyCountBy(Currency::Coin, 250);
        run.currency().SetCurrencyCount(Currency::Star, 3);
        run.rt.Frame(1.f / 60);
        // No commit: the frame's end wrote both balances, as a killed run would find them.
        const nlohmann::json disk = nlohmann::json::parse(std::ifstream(dir + "/gameData.json"));
        // The default of 0 turns a missing key into a failed comparison instead of an exception.
        EXPECT_EQ(disk.value("KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin", 0), 250);
        EXPECT_EQ(disk.value("KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Star", 0), 3);
    }
    RaceRun second(dir);
    EXPECT_EQ(second.currency().GetCurrencyCount(Currency::Coin), 250);
    EXPECT_EQ(second.currency().GetCurrencyCount(Currency::Star), 3);
    // No change has been made in this run, so the label must have been filled from the loaded
    // balance.
    EXPECT_EQ(CounterText(second), "250");
}

TEST_F(CurrencyPersistenceTest, MissingOrUnreadableBalancesLoadAsZero) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the run below reads it. The good Coin entry beside the bad Star one
    // shows that one unreadable balance does not cost the other.
    std::ofstream(dir + "/gameData.json") << R"({"KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin": 42,
        "KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Star": "lots"})";
    RaceRun run(dir);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Coin), 42);
    EXPECT_EQ(run.currency().GetCurrencyCount(Currency::Star), 0);
}
