#pragma once
// Every currency balance of the player, in memory and in the save. Each change is written
// through to disk before the call returns and then announced on OnCurrencyUpdated with the
// currency that changed. Spending callers check the balance first: ReduceCurrencyCountBy has no
// floor.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/Bindings.h"
#include "game/framework/Delegate.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class Transform;
}
namespace Vexlo::Tech {
class DBManager;
}
class CurrencyPanelUI;

class CurrencyManager : public engine::Component, public Vexlo::Tech::IVexloManager {
public:
    using Currency = Vexlo::Tech::Bindings::Currency;
    static constexpr const char* KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT =
        Vexlo::Tech::StorageKeys::KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_;
    // Coins the developer key C adds.
    static constexpr int DEVELOPER_COIN_GIFT = 10000;

    void Fields(engine::FieldVisitor& f) override;
    // Loads every balance (a missing or unreadable one is 0).
    void Init() override;
    void Update() override;

    int GetCurrencyCount(Currency currency) const;
    void SetCurrencyCount(Currency currency, int value);
    // Sums stop at the ends of the 32-bit range instead of wrapping round.
    void IncrementCurrencyCountBy(Currency currency, int value);
    void ReduceCurrencyCountBy(Currency currency, int value);
    // A purchase as one step: the balance falls by `price` and `grant` stores what was bought in
    // the save's memory (SetPayload), then one commit puts both on disk together, so a run killed
    // at any point has either both or neither. Refused (false; nothing spent, `grant` not run)
    // when the balance does not cover the price or the price is negative.
    bool Purchase(Currency currency, int price, const std::function<void()>& grant);
    // The save key of one currency: the prefix and the member's name ("..._Coin").
    static std::string GetDBKey(Currency currency);

    // Where flying coins land: the counter's coin icon (null without a counter).
    engine::Transform* CoinsUITransform() const;
    void ShowCurrencyUI();
    void HideCurrencyUI();

    CurrencyPanelUI* coinsUI() const { return m_CoinsUI.Get(); }
    Currency defaultCurrency() const { return m_DefaultCurrency; }

    // Raised after every change of a balance, with the currency that changed.
    Vexlo::Tech::Delegate<Currency> OnCurrencyUpdated;

private:
    void Store(Currency currency, long long value);
    // Shows and announces a balance that is already stored.
    void Announce(Currency currency, int balance);
    void WriteCounterText(Currency currency, int value) const;

    std::map<Currency, int> m_CurrencyToCountDict;
    engine::Ref<CurrencyPanelUI> m_CoinsUI;
    Currency m_DefaultCurrency = Currency::Coin;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
};
