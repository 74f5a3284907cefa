#pragma once
// The merge board's configuration: the standard objects by level, the chest templates, the
// progress bar's sprites and stage icons, and the pricing of a purchase.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "game/merge/MergeBuyButtonPriceSettings.h"
#include "game/merge/MergeChestObjectData.h"
#include "game/merge/MergeObjectData.h"
#include "game/merge/MergeStatEnum.h"
#include "game/merge/MergeVisualData.h"

class MergeObjectList : public engine::Asset {
public:
    // From ball level `FromBallLevel` up (to the next step), a bought object is `LevelsBehind`
    // levels below the highest ball.
    struct BuyLevelStep {
        int FromBallLevel = 1;
        int LevelsBehind = 0;
        void Fields(engine::FieldVisitor& f);
    };

    MergeObjectList();
    void Fields(engine::FieldVisitor& f) override;

    // Price of the next purchase at a ball level, truncated to whole coins.
    int GetPricingForLevel(int level) const;
    // Level of the object a purchase brings at a highest ball level (0 is the first level).
    int BuyLevelFor(int ballLevel) const;

    std::vector<MergeObjectData> m_MergeObjects;            // element i is level i
    std::vector<MergeChestObjectData> m_MergeChestObjects;  // only element 0 is ever created
    std::string m_MinorSpriteUnactivated;                   // progress bar slot backgrounds (sprite paths)
    std::string m_MinorSpriteActivated;
    std::vector<MergeVisualData> m_MergeVisualData;  // one stage icon per progress stage

    float m_InitialCost = 0.0f;  // coins: base price of a purchase
    MergeBuyButtonPriceSettings m_MergeBuyPricingType = MergeBuyButtonPriceSettings::LINEAR;
    int m_LinearUpgradeCostGrowth = 0;                      // coins per ball level (LINEAR)
    engine::Vec2 m_MultiplicationFactorMinMax{0.0f, 0.0f};  // lowest, highest price (NON_LINEAR)
    engine::AnimationCurve m_CostGrowth;                    // price shape over ball level / 100 (NON_LINEAR)
    int m_RateOfChange = 0;                                 // growth rate in whole percent (EXPONENTIAL)
    float m_Multiplier = 1.0f;                              // growth factor per ball level (MULTIPLICATIVE)
    std::vector<BuyLevelStep> m_BuyLevelSteps{{1, 5}, {15, 6}};  // by rising FromBallLevel
    int m_MaxBuyLevel = 22;                                      // no purchase brings a higher level
};
