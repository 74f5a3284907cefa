// Coin labels and the world-space pickup effect: a label mirrors every balance change while it
// is enabled; the effect scatters, then homes in on its target, faster and faster, and hides.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/economy/CollectEffect.h"
#include "tests/game/race/RaceRun.h"

using Currency = Vexlo::Tech::Bindings::Currency;

TEST(CoinLabelsTest, ALabelFollowsTheCoinBalanceWhileEnabled) {
    RaceRun run;
    run.currency().SetCurrencyCount(Currency::Coin, 1234);
    run.PlayLevel(1);
    engine::GameObject* label = run.rt.Find("CoinLabel");
    auto text = [label] { return label->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text(), "1.23K");
    run.currency().IncrementCurrencyCountBy(Currency::Coin, 766);
    EXPECT_EQ(text(), "2K");
    run.currency().SetCurrencyCount(Currency::Star, 5);  // any change refreshes the coins shown
    EXPECT_EQ(text(), "2K");
    label->SetActive(false);
    run.currency().SetCurrencyCount(Currency::Coin, 7);
    EXPECT_EQ(text(), "2K");
}

TEST(CollectEffectTest, ScattersThenHomesInAndHidesOnArrival) {
    RaceRun run;
    run.PlayLevel(1);
    engine::GameObject* pickup = run.rt.Find("Pickup");
    auto* effect = pickup->GetComponent<CollectEffect>();
    effect->Collect();
    EXPECT_EQ(effect->currentState(), CollectEffect::State::Dispurse);
    run.RunFor(0.62f);
    EXPECT_EQ(effect->currentState(), CollectEffect::State::MoveTowardsTarget);
    float lastGap = 1e9f;
    float lastStep = 0.f;
    for (int i = 0; i < 120 && pickup->activeSelf(); ++i) {
        const float z = pickup->transform()->position().z;
        run.rt.Frame(1.f / 60);
        if (!pickup->activeSelf()) break;
        const float step = pickup->transform()->position().z - z;
        const float gap = 40.f - pickup->transform()->position().z;
        EXPECT_LT(gap, lastGap);
        EXPECT_GE(step, lastStep - 1e-4f);  // it speeds up
        lastGap = gap;
        lastStep = step;
    }
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_NEAR(pickup->transform()->position().z, 40.f, 1e-3f);
}
