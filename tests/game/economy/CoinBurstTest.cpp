// The coin burst: how a reward splits into icons, that every burst (overlapping ones too)
// credits exactly its total by the time its last icon lands, and that a later burst flies the
// icons of an earlier one again.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/data/TemplatePool.h"
#include "game/economy/CoinCollectEffect.h"
#include "tests/game/race/RaceRun.h"

using Currency = Vexlo::Tech::Bindings::Currency;

namespace {

struct CoinBurstTest : ::testing::Test {
    CoinBurstTest() {
        run.PlayLevel(1);
        baseline = run.rt.FindObjectsOfType<engine::Transform>(true).size();
    }
    CoinCollectEffect& Effect() { return *run.rt.Find("Burst")->GetComponent<CoinCollectEffect>(); }
    int Coins() { return run.currency().GetCurrencyCount(Currency::Coin); }
    size_t Icons() { return run.rt.FindObjectsOfType<engine::Transform>(true).size() - baseline; }
    RaceRun run;
    size_t baseline = 0;
};

}  // namespace

TEST(CoinBurstSplit, FourToFortyIconsAndTheRestAtOnce) {
    const struct {
        int total, icons, perIcon, remainder;
    } rows[] = {{0, 4, 0, 0},    {3, 4, 0, 3},       {90, 4, 22, 2},
                {150, 5, 30, 0}, {1234, 40, 30, 34}, {100000, 40, 2500, 0}};
    for (const auto& r : rows) {
        const auto s = CoinCollectEffect::SplitFor(r.total);
        EXPECT_EQ(s.Icons, r.icons) << r.total;
        EXPECT_EQ(s.PerIcon, r.perIcon) << r.total;
        EXPECT_EQ(s.Remainder, r.remainder) << r.total;
        EXPECT_EQ(s.Icons * s.PerIcon + s.Remainder, r.total);
    }
}

TEST_F(CoinBurstTest, ABurstCreditsTheRestAtOnceAndEachIconOnLanding) {
    Effect().PickCoins(1234);
    EXPECT_EQ(Coins(), 34);
    run.RunFor(0.2f);
    EXPECT_EQ(Icons(), 0u);  // the icons come after a short wait
    run.RunFor(0.1f);
    EXPECT_EQ(Icons(), 40u);
    int last = Coins();
    int steps = 0;
    for (int i = 0; i < 240 && Coins() < 1234; ++i) {
        run.rt.Frame(1.f / 60);
        if (Coins() != last) {
            EXPECT_EQ((Coins() - last) % 30, 0);
            last = Coins();
            ++steps;
        }
    }
    EXPECT_EQ(Coins(), 1234);
    EXPECT_GT(steps, 1);
    run.rt.Frame(1.f / 60);
    EXPECT_EQ(Icons(), 0u);
}

TEST_F(CoinBurstTest, EmptyAndOverlappingBurstsPayExactlyTheirTotals) {
    Effect().PickCoins(0);
    run.RunFor(3.f);
    EXPECT_EQ(Coins(), 0);
    Effect().PickCoins(90);
    run.RunFor(0.5f);
    Effect().PickCoins(3);
    Effect().PickCoins(1000);
    run.RunFor(3.5f);
    EXPECT_EQ(Coins(), 1093);
    EXPECT_EQ(Icons(), 0u);
}

// Next, a scene switch or quitting can come while icons are still flying: the reward is whole.
TEST_F(CoinBurstTest, LeavingMidBurstCreditsWhatWasStillInTheAir) {
    CoinCollectEffect& effect = Effect();
    struct Row {
        const char* how;
        void (*leave)(CoinBurstTest&, CoinCollectEffect&);
    };
    const Row rows[] = {
        {"the screen hides", [](CoinBurstTest&, CoinCollectEffect& e) { e.gameObject()->SetActive(false); }},
        {"the application quits",
         [](CoinBurstTest& t, CoinCollectEffect&) { t.run.rt.SendApplicationQuit(); }},
    };
    int expected = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        effect.gameObject()->SetActive(true);
        effect.PickCoins(300);
        run.RunFor(0.6f);  // icons are out, none has landed
        expected += 300;
        EXPECT_LT(Coins(), expected);
        r.leave(*this, effect);
        EXPECT_EQ(Coins(), expected);
        EXPECT_EQ(effect.pendingCoins(), 0);
        run.RunFor(3.f);  // icons that still land pay nothing more
        EXPECT_EQ(Coins(), expected);
    }
}

TEST_F(CoinBurstTest, ALaterBurstFliesTheLandedIconsAgain) {
    const std::string icon = run.rt.assets().LoadTemplate("race/templates/coin_icon")->file();
    Effect().PickCoins(300);
    run.RunFor(3.f);
    ASSERT_EQ(run.rt.pool().keptCount(icon), 10u);
    Effect().PickCoins(300);
    run.RunFor(0.6f);
    EXPECT_EQ(run.rt.pool().keptCount(icon), 0u);  // all ten in the air again
    EXPECT_EQ(Icons(), 10u);
    run.RunFor(2.4f);
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(run.rt.pool().keptCount(icon), 10u);
    EXPECT_EQ(Icons(), 0u);
}
