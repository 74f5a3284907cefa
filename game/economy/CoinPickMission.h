#pragma once
// Counts coins gained while it is active: every rise of the balance above the highest balance
// counted so far. Spending counts nothing, and coins spent are not counted again when earned back.
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/economy/IMission.h"
#include "game/framework/Bindings.h"

class CurrencyManager;

class CoinPickMission : public IMission {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnCurrencyUpdated(Vexlo::Tech::Bindings::Currency currency);

    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Subscription m_Subscription;
    int m_Baseline = 0;
};
