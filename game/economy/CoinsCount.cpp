/*
 * Writes the coin balance to a text label at the start and on currency updates while enabled.
 * Awake has to find the manager before OnEnable can subscribe to it; without a manager there is no
 * subscription and the label is left alone.
 */
#include "game/economy/CoinsCount.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/Constants.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(CoinsCount)

void CoinsCount::Fields(engine::FieldVisitor& f) {
    f("m_CoinText", m_CoinText);
}

void CoinsCount::Awake() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_CurrencyManager = sdk ? sdk->GetManager<CurrencyManager>() : nullptr;
}

void CoinsCount::Start() {
    ShowBalance();
}

void CoinsCount::OnEnable() {
    if (CurrencyManager* manager = m_CurrencyManager.Get())
        m_Subscription = manager->OnCurrencyUpdated.Subscribe({this, &CoinsCount::OnCurrencyUpdated});
}

void CoinsCount::OnDisable() {
    m_Subscription.Reset();
}

// The currency argument is ignored, so an update of another currency also rewrites the coin label.
void CoinsCount::OnCurrencyUpdated(Bindings::Currency) {
    ShowBalance();
}

void CoinsCount::ShowBalance() {
    engine::Text* text = m_CoinText.Get();
    CurrencyManager* manager = m_CurrencyManager.Get();
    if (text && manager)
        text->SetText(Constants::GetCointCountAsString(
            static_cast<float>(manager->GetCurrencyCount(Bindings::Currency::Coin))));
}
