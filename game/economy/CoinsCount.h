/*
 * Ties a text label to the currency manager's update event for as long as the component is
 * enabled.
 */
#pragma once
// A further label mirroring the coin balance in the short format.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/framework/Bindings.h"

namespace engine {
class Text;
}
class CurrencyManager;

class CoinsCount : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCurrencyUpdated(Vexlo::Tech::Bindings::Currency currency);

private:
    void ShowBalance();

    engine::Ref<engine::Text> m_CoinText;
    // Looked up once in Awake; stays empty when no SDK exists.
    engine::Ref<CurrencyManager> m_CurrencyManager;
    // Reset in OnDisable, which ends the callbacks to this label.
    engine::Subscription m_Subscription;
};
