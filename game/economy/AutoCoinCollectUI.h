#pragma once
// The end-of-level reward panel (a UI object of the screens): when shown it writes the level's
// reward and plays the coin burst that pays it.
#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class Text;
}
class CoinCollectEffect;
class CurrencyManager;

class AutoCoinCollectUI : public Vexlo::Tech::IUIObject {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;

    // Adds the level's reward to the coins at once (for a button's click).
    void UpdateCurrency();

    int coinsGainedInLevel() const { return m_CoinsGainedInLevel; }

private:
    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    engine::Ref<engine::Text> m_CoinText;
    int m_CoinsGainedInLevel = 0;
    engine::Ref<CurrencyManager> m_CurrencyManager;
};
