/*
 * Shows the level's reward, pays it through a coin burst and follows it with an income bonus.
 * OnEnable draws the bonus and, if it is above zero, sets m_BonusPending and schedules
 * PayIncomeBonus. Either that delayed call or OnDisable comes first, clears the flag and handles
 * the bonus; the other then has nothing left to do, so one showing never pays the bonus twice.
 */
#include "game/economy/AutoCoinCollectUI.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ILevelResult.h"
#include "game/economy/UpgradeSystemManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(AutoCoinCollectUI)

void AutoCoinCollectUI::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_CoinCountMinMax", m_CoinCountMinMax);
    f("m_UpdateCurrencyAfter", m_UpdateCurrencyAfter);
    f("m_CoinText", m_CoinText);
}

void AutoCoinCollectUI::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_CurrencyManager = sdk ? sdk->GetManager<CurrencyManager>() : nullptr;
    m_UpgradeSystemManager = sdk ? sdk->GetManager<UpgradeSystemManager>() : nullptr;
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    const ILevelResult* level = root ? root->GetManagerAs<ILevelResult>() : nullptr;
    m_CoinsGainedInLevel = level ? level->TotalReward() : 0;
    if (engine::Text* text = m_CoinText.Get()) text->SetText(std::to_string(m_CoinsGainedInLevel));
    if (CoinCollectEffect* effect = m_CoinCollectEffect.Get()) effect->PickCoins(m_CoinsGainedInLevel);

    const UpgradeSystemManager* upgrades = m_UpgradeSystemManager.Get();
    m_IncomeBonus = DrawIncomeBonus(upgrades ? static_cast<int>(upgrades->GetEffect(UpgradeEffect::Income)) : 0);
    if (m_IncomeBonus <= 0) return;
    m_BonusPending = true;
    // Drops a delayed call left from an earlier showing, so that two cannot wait at the same time.
    engine::Tweens::KillTarget(static_cast<const void*>(this));
    // The callback holds a Ref and checks it, because the panel may be gone when the delay ends.
    engine::Ref<AutoCoinCollectUI> self(this);
    engine::Tweens::DelayedCall(m_UpdateCurrencyAfter, [self] {
        if (AutoCoinCollectUI* me = self.Get()) me->PayIncomeBonus();
    }).SetTarget(static_cast<const void*>(this));
}

int AutoCoinCollectUI::DrawIncomeBonus(int incomeLevels) const {
    const int lo = static_cast<int>(m_CoinCountMinMax.x);
    // A maximum below the minimum is raised to it, so the range is never reversed. With 30 and 60
    // the draw is Range(30, 61), where the + 1 makes 60 reachable; three income levels then give
    // 90 to 180 coins.
    const int hi = std::max(lo, static_cast<int>(m_CoinCountMinMax.y));
    long long bonus = 0;
    for (int i = 0; i < incomeLevels; ++i) bonus += engine::Runtime::Get().random().Range(lo, hi + 1);
    // The sum is kept in a long long and clamped, so many large draws end at INT_MAX instead of
    // overflowing.
    return static_cast<int>(std::clamp<long long>(bonus, 0, INT_MAX));
}

void AutoCoinCollectUI::OnDisable() {
    if (!m_BonusPending) return;
    m_BonusPending = false;
    engine::Tweens::KillTarget(static_cast<const void*>(this));
    engine::Runtime::Get().events().Write("upgrade").Str("effect", "Income").Int("bonus", m_IncomeBonus);
    // Credited straight to the balance rather than through another burst, since the panel is going
    // away.
    if (CurrencyManager* manager = m_CurrencyManager.Get())
        manager->IncrementCurrencyCountBy(Vexlo::Tech::Bindings::Currency::Coin, m_IncomeBonus);
}

void AutoCoinCollectUI::PayIncomeBonus() {
    if (!m_BonusPending) return;
    m_BonusPending = false;
    // Widened before the addition so that a huge total is capped, not wrapped. A reward of 120 and
    // a bonus of 90 show as 210.
    const long long shown = static_cast<long long>(m_CoinsGainedInLevel) + m_IncomeBonus;
    if (engine::Text* text = m_CoinText.Get())
        text->SetText(std::to_string(std::min<long long>(shown, INT_MAX)));
    engine::Runtime::Get().events().Write("upgrade").Str("effect", "Income").Int("bonus", m_IncomeBonus);
    // Only the bonus goes into this burst; OnEnable already sent the reward through the first one.
    if (CoinCollectEffect* effect = m_CoinCollectEffect.Get()) effect->PickCoins(m_IncomeBonus);
}

void AutoCoinCollectUI::UpdateCurrency() {
    if (CurrencyManager* manager = m_CurrencyManager.Get())
        manager->IncrementCurrencyCountBy(Vexlo::Tech::Bindings::Currency::Coin, m_CoinsGainedInLevel);
}
