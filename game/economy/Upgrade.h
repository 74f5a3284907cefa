#pragma once
// One upgrade of the upgrade shop (a configuration asset): its caption and icon, its highest
// level, the rule its price follows from level to level, and what each level does in the game.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "game/economy/UpgradeProgress.h"

class Upgrade : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& f) override;

    // The price for level `level` by this upgrade's rule; `secondLevelOnwards` picks the second
    // cost table of a RIGGED upgrade. A RIGGED upgrade at its limit keeps `currentPrice`.
    float PriceForLevel(int level, bool secondLevelOnwards, float currentPrice) const;

    std::string upgradeName;  // button caption; empty keeps the template's
    int limit = 10;           // highest level; the button then shows "MAX"
    float cost = 0.f;         // base price (a fresh record, MULTIPLICATIVE)
    UpgradeProgress upgradgeType = UpgradeProgress::LINEAR;
    float upgradeCostGrowth = 0.f;                  // coins per level (LINEAR)
    engine::Vec2 multiplicationFactor{0.f, 0.f};    // lowest, highest price (NON_LINEAR)
    engine::AnimationCurve costGrowth;              // price shape over level / 100 (NON_LINEAR)
    float multiplier = 1.f;                         // factor (MULTIPLICATIVE)
    float initialValue = 0.f;                       // price at level 0 (LINEAR, EXPONENTIAL)
    float rateOfChange = 0.f;                       // percent per level (EXPONENTIAL)
    std::vector<float> costTable;                   // price per level (RIGGED)
    std::string image;                              // button icon (sprite path); empty keeps the template's
    bool ShouldAllowReset = true;                   // Reset may wipe its record
    bool HasLevelBasedCostTable = false;            // from game level 2 on, use the values below
    std::vector<float> SecondLevelOnwardsCostTable;  // price per level (RIGGED, game level 2 on)
    float SecondLevelOnwardsCost = 0.f;              // price of a fresh record from game level 2 on

    UpgradeEffect m_Effect = UpgradeEffect::None;
    float m_EffectPerLevel = 0.f;  // what one level adds, in the effect's unit
};
