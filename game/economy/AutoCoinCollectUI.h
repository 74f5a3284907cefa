#pragma once
// The end-of-level reward panel (a UI object of the screens): when shown it writes the level's
// reward and plays the coin burst that pays it. With the income upgrade bought, a bonus follows
// m_UpdateCurrencyAfter seconds later: one draw from m_CoinCountMinMax per income level, shown
// on the label and paid by a second burst.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class Text;
}
class CoinCollectEffect;
class CurrencyManager;
class UpgradeSystemManager;

class AutoCoinCollectUI : public Vexlo::Tech::IUIObject {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    // A bonus still waiting when the panel goes (Next pressed early) is credited at once.
    void OnDisable() override;

    // Adds the level's reward to the coins at once (for a button's click).
    void UpdateCurrency();
    void OverrideMinMax(const engine::Vec2& minMax) { m_CoinCountMinMax = minMax; }
    // The income bonus for `incomeLevels` levels: that many draws from the range.
    int DrawIncomeBonus(int incomeLevels) const;

    int coinsGainedInLevel() const { return m_CoinsGainedInLevel; }
    int incomeBonus() const { return m_IncomeBonus; }

private:
    void PayIncomeBonus();

    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    engine::Vec2 m_CoinCountMinMax{30.f, 60.f};
    float m_UpdateCurrencyAfter = 1.5f;
    engine::Ref<engine::Text> m_CoinText;
    int m_CoinsGainedInLevel = 0;
    int m_IncomeBonus = 0;
    bool m_BonusPending = false;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<UpgradeSystemManager> m_UpgradeSystemManager;
};
