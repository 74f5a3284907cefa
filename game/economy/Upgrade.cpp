/*
 * Holds an upgrade's configuration and works out a price from it by the selected rule.
 * PriceForLevel changes nothing, and each rule reads only its own fields.
 */
#include "game/economy/Upgrade.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(Upgrade)

void Upgrade::Fields(engine::FieldVisitor& f) {
    f("upgradeName", upgradeName);
    f("limit", limit);
    f("cost", cost);
    f("upgradgeType", upgradgeType);
    f("upgradeCostGrowth", upgradeCostGrowth);
    f("multiplicationFactor", multiplicationFactor);
    f("costGrowth", costGrowth);
    f("multiplier", multiplier);
    f("initialValue", initialValue);
    f("rateOfChange", rateOfChange);
    f("costTable", costTable);
    f("image", image);
    f("ShouldAllowReset", ShouldAllowReset);
    f("HasLevelBasedCostTable", HasLevelBasedCostTable);
    f("SecondLevelOnwardsCostTable", SecondLevelOnwardsCostTable);
    f("SecondLevelOnwardsCost", SecondLevelOnwardsCost);
    f("m_Effect", m_Effect);
    f("m_EffectPerLevel", m_EffectPerLevel);
}

float Upgrade::PriceForLevel(int level, bool secondLevelOnwards, float currentPrice) const {
    const float l = static_cast<float>(level);
    switch (upgradgeType) {
        case UpgradeProgress::LINEAR:
            // With a growth of 50 and an initial value of 100, level 3 costs 250.
            return upgradeCostGrowth * l + initialValue;
        case UpgradeProgress::NON_LINEAR: {
            // Level 50 reads the curve at 0.5. A result of 0.25 between prices 100 and 500 gives
            // 200; clamping keeps the price within those two.
            const float t = std::clamp(costGrowth.Evaluate(l / 100.f), 0.f, 1.f);
            return multiplicationFactor.x + (multiplicationFactor.y - multiplicationFactor.x) * t;
        }
        case UpgradeProgress::MULTIPLICATIVE:
            return cost * multiplier;
        case UpgradeProgress::EXPONENTIAL:
            // An initial 100 at 10 percent gives 121 at level 2.
            return static_cast<float>(static_cast<double>(initialValue) *
                                      std::pow(1.0 + static_cast<double>(rateOfChange) / 100.0, level));
        case UpgradeProgress::RIGGED: {
            // The second table needs both flags. If it is empty, the current price is kept;
            // costTable does not step in.
            const std::vector<float>& table =
                secondLevelOnwards && HasLevelBasedCostTable ? SecondLevelOnwardsCostTable : costTable;
            if (level >= limit) return currentPrice;
            // A table shorter than the limit keeps its last entry (content checks catch it).
            if (table.empty() || level < 0) return currentPrice;
            // With limit 10 and three entries, level 7 reads index 2.
            return table[static_cast<size_t>(std::min<int>(level, static_cast<int>(table.size()) - 1))];
        }
    }
    // Reached only if upgradgeType holds a value outside the cases above.
    return currentPrice;
}
