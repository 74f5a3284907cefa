// The multiplier meter: the zone under the pointer, one payout per meter, and what a granted,
// a skipped and an unavailable video pay.
#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "game/economy/MultiplierMeter.h"
#include "game/sdk/AdsManager.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;
using Currency = Bindings::Currency;

namespace {

// Reports a video as ready and does nothing when asked to show it, so the test decides through the
// ads manager whether it ends with a reward or without.
struct ReadyVideo : Vexlo::Tech::IAdProvider {
    bool IsRewardedAdReady(const std::string&) const override { return true; }
    bool IsInterstitialReady() const override { return false; }
    void ShowRewardedAd(const std::string&) override {}
    void ShowInterstitialAd() override {}
};

struct MeterRun : RaceRun {
    // Plays a level, then builds the meter from inline JSON: the coin effect sits on the meter's
    // own object, and the pointer and both buttons are children found by name. The earned coins
    // are set before Show, so the meter opens with its amount known.
    MeterRun() : RaceRun("", "economy/scenes.json") {
        PlayLevel(1);
        meter = engine::Instantiate(engine::Template("test/meter.json", nlohmann::json::parse(R"({"name": "Meter",
            "components": [{"type": "RectTransform"},
              {"type": "CoinCollectEffect", "m_CoinIconTemplate": "race/templates/coin_icon", "m_SourceTarget": "."},
              {"type": "MultiplierMeter", "m_TakeLevelReward": false, "transform_Pointer": "Pointer",
              "m_CoinCollectEffect": ".",
              "m_MultiplierButton": "Multiply", "m_NoThanksButton": "No",
              "zones": [{"multiplier": 2, "angleToZone": 45}, {"multiplier": 3, "angleToZone": 90},
                        {"multiplier": 4, "angleToZone": 135}, {"multiplier": 5, "angleToZone": 180}]}],
            "children": [{"name": "Pointer"}, {"name": "Multiply", "components": [{"type": "Button"}]},
                         {"name": "No", "components": [{"type": "Button"}]}]})")))
                    ->GetComponent<MultiplierMeter>();
        // With 100 coins a payout is easy to read: a multiplier of 3 adds 200 on top of the plain
        // reward.
        meter->SetCoinsEarnedInLevel(100);
        meter->Show();
    }
    Vexlo::Tech::AdsManager& ads() const { return *sdk().GetManager<Vexlo::Tech::AdsManager>(); }
    int Coins() const { return currency().GetCurrencyCount(Currency::Coin); }
    MultiplierMeter* meter = nullptr;
};

}  // namespace

TEST(MultiplierMeterTest, ThePointerAngleSelectsItsZone) {
    MeterRun run;
    const struct {
        float angle;
        // An angleToZone is the upper edge of its zone and belongs to it: 45 is still zone 0 and
        // 135 still zone 2, while 60 is already past 45 and falls in zone 1.
        int zone;
    } rows[] = {{10, 0}, {45, 0}, {60, 1}, {100, 2}, {135, 2}, {170, 3}};
    for (const auto& r : rows) EXPECT_EQ(run.meter->ZoneForAngle(r.angle), r.zone) << r.angle;
}

TEST(MultiplierMeterTest, AGrantedVideoPaysTheMultipliedPartOnceAndItsBurst) {
    MeterRun run;
    run.ads().SetProvider(std::make_shared<ReadyVideo>());
    run.RunFor(0.1f);
    const int before = run.Coins();
    // Read right before collecting, with no frame in between, because the pointer may stand in
    // another zone after one. The test takes whatever zone it is in instead of assuming one.
    const int multiplier = run.meter->GetActiveMultipier();
    run.meter->CollectMultiplier();
    run.meter->CollectMultiplier();  // a second press pays nothing more
    // The video is reported as rewarded and then closed, once, although the meter was pressed
    // twice.
    run.ads().OnRewardedVideoAdRewarded();
    run.ads().OnRewardedVideoAdClosed();
    // The burst's coins arrive over time, so the balance is compared only after they have had time
    // to land.
    run.RunFor(4.f);
    EXPECT_TRUE(run.meter->stopped());
    // The plain 100 were paid by the success screen: the meter adds the rest and its burst of 60.
    EXPECT_EQ(run.Coins(), before + (multiplier - 1) * 100 + run.meter->m_RewardedBurst);
}

TEST(MultiplierMeterTest, ASkippedOrMissingVideoPaysOnlyTheSmallBurst) {
    {
        MeterRun run;
        run.ads().SetProvider(std::make_shared<ReadyVideo>());
        const int before = run.Coins();
        run.meter->CollectMultiplier();
        // Closed with no reward before it: the multiplied part is dropped entirely and only the
        // declined burst is paid.
        run.ads().OnRewardedVideoAdClosed();
        run.RunFor(4.f);
        EXPECT_EQ(run.Coins(), before + run.meter->m_DeclinedBurst);
    }
    MeterRun run;  // no provider: the multiply choice is off, declining stops the meter
    // Some frames run first, so the button is read after the meter has had a chance to update it.
    run.RunFor(0.1f);
    EXPECT_FALSE(run.meter->gameObject()->transform()->Find("Multiply")->gameObject()->GetComponent<engine::Button>()
                     ->interactable());
    const int before = run.Coins();
    run.meter->Decline();
    run.RunFor(4.f);
    // Declining pays the same as a skipped video, so trying for the video and leaving it early
    // costs the player nothing.
    EXPECT_EQ(run.Coins(), before + run.meter->m_DeclinedBurst);
}
