/*
 * Turns rises of the coin balance into mission progress. OnEnable and Start set m_Baseline from
 * the current balance, and each counted rise moves it up. The subscription made in OnEnable lasts
 * until OnDisable resets it.
 */
#include "game/economy/CoinPickMission.h"

#include "engine/data/TypeRegistry.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(CoinPickMission)

void CoinPickMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_CurrencyManager = sdk ? sdk->GetManager<CurrencyManager>() : nullptr;
    if (CurrencyManager* coins = m_CurrencyManager.Get()) {
        m_Baseline = coins->GetCurrencyCount(Bindings::Currency::Coin);
        m_Subscription = coins->OnCurrencyUpdated.Subscribe({this, &CoinPickMission::OnCurrencyUpdated});
    }
}

void CoinPickMission::OnDisable() {
    m_Subscription.Reset();
}

void CoinPickMission::Start() {
    if (CurrencyManager* coins = m_CurrencyManager.Get()) m_Baseline = coins->GetCurrencyCount(Bindings::Currency::Coin);
}

void CoinPickMission::OnCurrencyUpdated(Bindings::Currency) {
    CurrencyManager* coins = m_CurrencyManager.Get();
    if (!coins || CurrentMissionState != State::Active) return;
    const int balance = coins->GetCurrencyCount(Bindings::Currency::Coin);
    // With a baseline of 100, spending down to 60 and earning back to 90 counts nothing; reaching
    // 130 then counts 30.
    if (balance <= m_Baseline) return;
    const long long gained = static_cast<long long>(balance) - m_Baseline;
    m_Baseline = balance;
    Count(static_cast<int>(std::min<long long>(gained, INT32_MAX)), true);
}
