// Power-ups: the magnet's time on the bus, a second pickup while it runs, the power-time upgrade,
// and the coins' reach from the coin-reach upgrade and the magnet.
#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/MagnetPowerUp.h"
#include "game/economy/PowerManager.h"
#include "game/economy/UpgradeSystemManager.h"
#include "game/track/CoinGrabResource.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;
using Currency = Bindings::Currency;

namespace {

// A run with a level loaded, a record of the magnet events with their times, and helpers that
// build single objects from JSON.
struct PowerRun : RaceRun {
    PowerRun() : RaceRun("", "economy/scenes.json") {
        // Must come first: the power manager is fetched from the game manager of the loaded level,
        // not from the sdk like the other managers, and the pointer is kept for the whole test.
        PlayLevel(1);
        // The test game scene's power manager: a 5 s magnet of radius 14.
        powers = Vexlo::Tech::BaseGameManager::Instance()->GetManager<PowerManager>();
        // The callback captures this, so the run has to stay at its address while the listener is
        // registered.
        sdk().GetManager<Vexlo::Tech::EventManager>()->StartListening(
            Bindings::Events::OnMagnetPowerInteraction, [this](const std::any& data) {
                // The pointer form of any_cast gives null for another payload type instead of
                // throwing. The status is copied at once, because the event only passes a pointer
                // to a config whose status changes later.
                if (auto* p = std::any_cast<const PowerManager::PowerupConfig*>(&data))
                    heard.emplace_back(rt.time().time, (*p)->PowerStatus);
            });
    }
    static engine::GameObject* Build(const std::string& json) {
        return engine::Instantiate(engine::Template("test/inline.json", nlohmann::json::parse(json)));
    }
    // Builds a coin with a base reach of 5. Its collider reference points at its own object, which
    // lets the tests read the radius through the coin.
    CoinGrabResource* Coin() {
        return Build(R"({"name": "Coin", "layer": 16, "components": [
            {"type": "Rigidbody", "m_IsKinematic": true, "m_UseGravity": false},
            {"type": "SphereCollider", "m_IsTrigger": true, "m_Radius": 5},
            {"type": "CoinGrabResource", "m_SphereCollider": "."}]})")
            ->GetComponent<CoinGrabResource>();
    }
    UpgradeSystemManager& upgrades() const { return *sdk().GetManager<UpgradeSystemManager>(); }

    PowerManager* powers = nullptr;
    std::vector<std::pair<double, bool>> heard;
};

}  // namespace

TEST(PowerUpTest, AMagnetRunsForItsTimeAndASecondPickupExtendsIt) {
    PowerRun run;
    const double t0 = run.rt.time().time;
    run.powers->OnPowerPickup(PowerUp::CoinMagnet);
    run.RunFor(3.f);
    run.powers->OnPowerPickup(PowerUp::CoinMagnet);  // at 3 s: on until 8 s, not 5 s
    // Now at 5.5 s, past the first pickup's end, so the magnet is on only because the second one
    // moved the end to 3 + 5 = 8 s.
    run.RunFor(2.5f);
    EXPECT_TRUE(run.powers->IsPowerOn(PowerUp::CoinMagnet));
    run.RunFor(3.f);
    EXPECT_FALSE(run.powers->IsPowerOn(PowerUp::CoinMagnet));
    // On, on again, off. A fourth entry would mean that the first pickup's timer still fired at 5
    // s. The check also guards the indexing below.
    ASSERT_EQ(run.heard.size(), 3u);
    EXPECT_NEAR(run.heard[0].first - t0, 0.0, 1e-6);
    EXPECT_TRUE(run.heard[0].second);
    EXPECT_TRUE(run.heard[1].second);
    EXPECT_FALSE(run.heard[2].second);
    // The tolerance leaves room for the end being noticed on the first frame after 8 s instead of
    // exactly on it.
    EXPECT_NEAR(run.heard[2].first - t0, 8.0, 0.02);
    EXPECT_EQ(run.Lines("power").size(), 3u);
}

TEST(PowerUpTest, ThePowerTimeUpgradeLengthensIt) {
    PowerRun run;
    run.currency().SetCurrencyCount(Currency::Coin, 1000);
    run.upgrades().OnUpgradeButtonClick(1);  // the test's power-time upgrade: +2 s a level
    // The base 5 s plus 2 s for the one level bought; the manager reads it with no magnet running.
    EXPECT_FLOAT_EQ(run.powers->PowerSeconds(PowerUp::CoinMagnet), 7.f);
}

TEST(PowerUpTest, CoinsReachFartherWithTheUpgradeAtOnceAndFarthestWhileTheMagnetRuns) {
    PowerRun run;
    CoinGrabResource* coin = run.Coin();
    engine::SphereCollider* sphere = coin->m_SphereCollider.Get();
    EXPECT_FLOAT_EQ(sphere->radius(), 5.f);
    run.currency().SetCurrencyCount(Currency::Coin, 1000);
    run.upgrades().OnUpgradeButtonClick(0);  // the test's coin-reach upgrade: +0.5 a level
    // The radius is checked with no frame run since the purchase, so a coin already on the track
    // must be updated inside the call.
    EXPECT_FLOAT_EQ(sphere->radius(), 5.5f);
    EXPECT_FLOAT_EQ(run.Coin()->m_SphereCollider->radius(), 5.5f);  // coins laid out later too
    run.powers->OnPowerPickup(PowerUp::CoinMagnet);
    // The magnet's 14 replaces the reach instead of adding to it, so the upgrade's half unit does
    // not show while it runs.
    EXPECT_FLOAT_EQ(sphere->radius(), 14.f);
    // Just past the magnet's 5 s. The reach must return to 5.5; going back to the template's 5
    // would lose the upgrade.
    run.RunFor(5.1f);
    EXPECT_FLOAT_EQ(sphere->radius(), 5.5f);
}

TEST(PowerUpTest, TheMagnetPickupTurnsThePowerOnOnceAndShrinks) {
    PowerRun run;
    auto* pickup = PowerRun::Build(R"({"name": "Magnet", "layer": 17, "components": [
        {"type": "SphereCollider", "m_IsTrigger": true, "m_Radius": 1},
        {"type": "MagnetPowerUp", "m_Collider": "."}]})")
                       ->GetComponent<MagnetPowerUp>();
    run.RunFor(0.1f);
    pickup->OnPickupPower();
    // The second call stands for a repeated touch during the shrink. If it counted, the log would
    // hold two power lines and the magnet's time would be extended.
    pickup->OnPickupPower();
    EXPECT_TRUE(run.powers->IsPowerOn(PowerUp::CoinMagnet));
    EXPECT_EQ(run.Lines("power").size(), 1u);
    // Long enough for the shrink to finish. The collider must be off as well, since scaling the
    // object to nothing does not by itself disable it.
    run.RunFor(0.3f);
    EXPECT_EQ(pickup->transform()->localScale(), engine::Vec3(0.f));
    EXPECT_FALSE(pickup->gameObject()->GetComponent<engine::SphereCollider>()->enabled());
}
