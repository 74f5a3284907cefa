#include "game/economy/AutoCoinCollectUI.h"

#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/VexloSDK.h"
#include "game/race/LevelManager.h"

ENGINE_COMPONENT(AutoCoinCollectUI)

void AutoCoinCollectUI::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_CoinText", m_CoinText);
}

void AutoCoinCollectUI::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_CurrencyManager = sdk ? sdk->GetManager<CurrencyManager>() : nullptr;
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    LevelManager* level = root ? root->GetManager<LevelManager>() : nullptr;
    m_CoinsGainedInLevel = level ? level->TotalReward() : 0;
    if (engine::Text* text = m_CoinText.Get()) text->SetText(std::to_string(m_CoinsGainedInLevel));
    if (CoinCollectEffect* effect = m_CoinCollectEffect.Get()) effect->PickCoins(m_CoinsGainedInLevel);
}

void AutoCoinCollectUI::UpdateCurrency() {
    if (CurrencyManager* manager = m_CurrencyManager.Get())
        manager->IncrementCurrencyCountBy(Vexlo::Tech::Bindings::Currency::Coin, m_CoinsGainedInLevel);
}
