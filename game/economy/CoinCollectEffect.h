#pragma once
// The coin burst: coin icons scatter from a source point, fly into the coin counter and credit
// the reward piece by piece, so the balance ends exactly the burst's total higher once the last
// icon lands. Bursts may overlap; each icon credits the share of its own burst. Coins still in
// the air when the effect goes away (Next, a scene switch, quitting) are credited at once, so
// leaving the screen early never loses any of the reward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class HapticManager;
}
class CurrencyManager;

class CoinCollectEffect : public engine::Component {
public:
    static constexpr int COINS_PER_ICON = 30;
    static constexpr int MIN_ICONS = 4;
    static constexpr int MAX_ICONS = 40;
    float m_SpawnDelaySeconds = 0.25f;  // seconds between two coin icons of a burst
    void Fields(engine::FieldVisitor& f) override;

    // Plays the burst and credits exactly `totalCoins` coins by the time the last icon lands.
    void PickCoins(int totalCoins);
    // Coins promised by running bursts and not yet credited.
    int pendingCoins() const { return m_PendingCoins; }

    void OnDisable() override { CreditPending(); }
    void OnApplicationQuit() override { CreditPending(); }

    // How a burst of `totalCoins` splits: icons, coins each, and the rest credited at once.
    struct Split {
        int Icons = 0;
        int PerIcon = 0;
        int Remainder = 0;
    };
    static Split SplitFor(int totalCoins);

private:
    engine::Routine SpawnIcons(int count, int perIcon);
    void LaunchIcon(engine::GameObject* icon, int perIcon);
    void FlyToTarget(engine::GameObject* icon, int perIcon);
    // Credits `coins` of the pending amount (all of it when more is asked).
    void Credit(int coins);
    void CreditPending() { Credit(m_PendingCoins); }

    engine::AssetRef<engine::Template> m_CoinIconTemplate;
    engine::Ref<engine::Transform> m_SourceTarget;
    engine::Vec2 m_EffectXRange{100.f, 300.f};
    engine::Vec2 m_EffectYRange{100.f, 300.f};
    engine::Vec2 m_DispurseTweenMinMaxTime{0.5f, 1.f};
    engine::Vec2 m_ReachTargetTweenMinMaxTime{0.75f, 1.5f};

    int m_CoinsToBeCollected = 40;
    int m_CoinRecieveAmtPerCoin = 0;
    int m_PendingCoins = 0;
    engine::Ref<engine::Transform> m_TargetUI;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<CurrencyManager> m_CurrencyManager;
};
