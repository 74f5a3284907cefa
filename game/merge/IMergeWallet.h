#pragma once
// The balance the merge board spends from: read, spend, and a notification after any change.
// The game's currency manager answers it; tests give a small wallet of their own.
#include "game/framework/Bindings.h"
#include "game/framework/Delegate.h"

class IMergeWallet {
public:
    using Currency = Vexlo::Tech::Bindings::Currency;
    virtual ~IMergeWallet() = default;
    virtual int GetCurrencyCount(Currency currency) const = 0;
    virtual void ReduceCurrencyCountBy(Currency currency, int value) = 0;
    // Raised after every change of a balance.
    virtual Vexlo::Tech::Delegate<Currency>& CurrencyUpdated() = 0;
};
