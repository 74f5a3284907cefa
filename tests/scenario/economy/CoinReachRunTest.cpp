// How far the ball takes coins from, played through the shipped game: the COIN REACH upgrade
// bought on the panel between levels widens it on the next level; a magnet pickup widens it
// much further for its seconds only.
#include "game/economy/MagnetPowerUp.h"
#include "tests/scenario/economy/EconomyRun.h"

namespace {

const char* BOOST_BUTTON = "VexloSDK/UpgradeSystemManager/EntryCanvas/UpgradesButton";
const char* COIN_REACH_BUTTON = "VexloSDK/UpgradeSystemManager/UpgradeCanvas/Card/Content/Upgrade0";
const char* CLOSE_UPGRADES = "VexloSDK/UpgradeSystemManager/UpgradeCanvas/Card/Close";

// The ball's collider (0.5) plus a coin's resting reach (5): a drop 5.8 above a coin misses it,
// one level of COIN REACH (+0.6) takes it.
constexpr float BEYOND_RESTING_REACH = 5.8f;
// Beyond any upgrade, inside the magnet's reach (14).
constexpr float INSIDE_MAGNET_REACH = 12.f;

}  // namespace

TEST_F(EconomyDataDirTest, CoinReachBoughtBetweenLevelsTakesCoinsFromFurtherOnTheNextLevel) {
    for (const bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "bought" : "not bought");
        std::filesystem::remove_all(dir);
        EconomyRun run(dir);
        run.GiveCoins(400);
        if (buy) {
            ASSERT_TRUE(run.Active(BOOST_BUTTON));
            run.TapUI(BOOST_BUTTON, 1.f);
            ASSERT_TRUE(run.Active(COIN_REACH_BUTTON));
            run.TapUI(COIN_REACH_BUTTON);
            EXPECT_EQ(run.Lines("upgrade", R"("id":0,"level":1,"price":150,"outcome":"bought")").size(), 1u);
            EXPECT_EQ(run.Coins(), 250);
            run.TapUI(CLOSE_UPGRADES, 1.f);
            EXPECT_FALSE(run.Active("VexloSDK/UpgradeSystemManager/UpgradeCanvas"));
        }
        run.WinLevel();
        ASSERT_EQ(run.levels().CurrentLevelNumber(), 2);
        run.PressPlay();
        run.FirstTouch();
        std::vector<CoinGrabResource*> coins = run.FreeCoins();
        ASSERT_FALSE(coins.empty());
        EXPECT_EQ(run.ReachesFrom(*coins.front(), BEYOND_RESTING_REACH), buy);
    }
}

TEST_F(EconomyDataDirTest, AMagnetPickupTakesCoinsFromFarForItsSecondsOnly) {
    EconomyRun run(dir);
    run.PlayMagnetLevel();
    MagnetPowerUp* magnet = run.rt->FindObjectOfType<MagnetPowerUp>();
    ASSERT_NE(magnet, nullptr);

    // The far end of the coin line furthest from the pickup: taking the pickup leaves it lying.
    const engine::Vec3 pickup = magnet->transform()->position();
    auto farthestFrom = [&](const engine::Vec3& p) {
        CoinGrabResource* best = nullptr;
        for (CoinGrabResource* c : run.FreeCoins())
            if (!best || glm::distance(c->transform()->position(), p) > glm::distance(best->transform()->position(), p))
                best = c;
        return best;
    };
    CoinGrabResource* farEnd = farthestFrom(pickup);
    ASSERT_NE(farEnd, nullptr);
    EXPECT_FALSE(run.ReachesFrom(*farEnd, INSIDE_MAGNET_REACH)) << "no magnet yet";

    run.PlaceBall(pickup);
    run.RunFor(0.1f);
    EXPECT_TRUE(magnet->picked());
    EXPECT_EQ(run.Lines("power", R"("power":"CoinMagnet","status":"start","seconds":6)").size(), 1u);
    ASSERT_FALSE(farEnd->StartedCollection());
    EXPECT_TRUE(run.ReachesFrom(*farEnd, INSIDE_MAGNET_REACH));

    // Out of the coins' way while the power runs out.
    const engine::Vec3 park = run.FinishPoint() + engine::Vec3(0.f, 40.f, -60.f);
    for (int i = 0; i < 28; ++i) {
        run.PlaceBall(park);
        run.RunFor(0.25f);
    }
    EXPECT_EQ(run.Lines("power", R"("power":"CoinMagnet","status":"end")").size(), 1u);
    CoinGrabResource* otherEnd = farthestFrom(farEnd->transform()->position());
    ASSERT_NE(otherEnd, nullptr);
    EXPECT_FALSE(run.ReachesFrom(*otherEnd, INSIDE_MAGNET_REACH)) << "the magnet has ended";
}
