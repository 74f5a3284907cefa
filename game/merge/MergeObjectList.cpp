/*
 * Turns a ball level into the two figures of a purchase: the level of the object bought and its
 * price in coins. Both are worked out from the asset's fields without changing them. The pricing
 * type picks one of four formulas, and the result goes through Constants::PriceInCoins.
 */
#include "game/merge/MergeObjectList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/economy/Constants.h"

ENGINE_ASSET(MergeObjectList)

MergeObjectList::MergeObjectList() = default;

void MergeObjectList::BuyLevelStep::Fields(engine::FieldVisitor& f) {
    f("FromBallLevel", FromBallLevel, 0, 10000);
    f("LevelsBehind", LevelsBehind, 0, 10000);
}

void MergeObjectList::Fields(engine::FieldVisitor& f) {
    f("m_MergeObjects", m_MergeObjects);
    f("m_MergeChestObjects", m_MergeChestObjects);
    f("m_MinorSpriteUnactivated", m_MinorSpriteUnactivated);
    f("m_MinorSpriteActivated", m_MinorSpriteActivated);
    f("m_MergeVisualData", m_MergeVisualData);
    f("m_InitialCost", m_InitialCost);
    f("m_MergeBuyPricingType", m_MergeBuyPricingType);
    f("m_LinearUpgradeCostGrowth", m_LinearUpgradeCostGrowth);
    f("m_MultiplicationFactorMinMax", m_MultiplicationFactorMinMax);
    f("m_CostGrowth", m_CostGrowth);
    f("m_RateOfChange", m_RateOfChange);
    f("m_Multiplier", m_Multiplier);
    f("m_BuyLevelSteps", m_BuyLevelSteps);
    f("m_MaxBuyLevel", m_MaxBuyLevel, 0, 10000);
}

int MergeObjectList::BuyLevelFor(int ballLevel) const {
    int behind = 0;
    // The last step reached wins, so the steps must stand in rising order. With the default steps,
    // ball level 16 is set 6 behind and buys level 10, while ball level 3 is set 5 behind and the
    // clamp lifts -2 to 0.
    for (const BuyLevelStep& step : m_BuyLevelSteps)
        if (ballLevel >= step.FromBallLevel) behind = step.LevelsBehind;
    return std::clamp(ballLevel - behind, 0, m_MaxBuyLevel);
}


int MergeObjectList::GetPricingForLevel(int level) const {
    // Ball levels 0 and 1 both give n = 0, which leaves the plain initial cost in the linear,
    // exponential and multiplicative cases.
    const int n = std::max(level - 1, 0);
    double price = 0.0;
    switch (m_MergeBuyPricingType) {
        case MergeBuyButtonPriceSettings::LINEAR:
            price = static_cast<double>(m_InitialCost) +
                    static_cast<double>(n) * static_cast<double>(m_LinearUpgradeCostGrowth);
            break;
        case MergeBuyButtonPriceSettings::NON_LINEAR: {
            // Ball level 51 reads the curve at 0.5. If the curve gives 0.25 there and the bounds
            // are 100 and 500, the price is 200. The clamp keeps the price within the bounds even
            // where the curve overshoots.
            const float t = std::clamp(m_CostGrowth.Evaluate(static_cast<float>(n) / 100.0f), 0.0f, 1.0f);
            const float lo = m_MultiplicationFactorMinMax.x;
            const float hi = m_MultiplicationFactorMinMax.y;
            price = static_cast<double>(lo + (hi - lo) * t);
            break;
        }
        case MergeBuyButtonPriceSettings::EXPONENTIAL: {
            const int base = 1 + m_RateOfChange / 100;
            price = static_cast<double>(m_InitialCost) * std::pow(static_cast<double>(base), n);
            break;
        }
        case MergeBuyButtonPriceSettings::MULTIPLICATIVE:
            price = static_cast<double>(m_InitialCost) * std::pow(static_cast<double>(m_Multiplier), n);
            break;
    }
    return Constants::PriceInCoins(price, "the merge purchase price");
}
