// Purchase price and the level a purchase makes, as tables over the ball level.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/AnimationCurve.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObjectList.h"
#include "game/merge/MergeTimerUI.h"

namespace {
// Fills in the settings of all pricing types at once, so the cases differ in the type alone and a
// price that used another type's setting would show up.
MergeObjectList List(MergeBuyButtonPriceSettings type) {
    MergeObjectList list;
    list.m_MergeBuyPricingType = type;
    list.m_InitialCost = 100.f;
    list.m_LinearUpgradeCostGrowth = 50;
    list.m_MultiplicationFactorMinMax = engine::Vec2(200.f, 1200.f);
    // The curve reaches 1 at 0.5. Ball level 26 gives n = 25, read at 0.25 as 0.5, and 200 + 0.5 *
    // 1000 = 700.
    list.m_CostGrowth = engine::AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f);
    // 150 / 100 is 1 in whole numbers, so the base is 1 + 1 = 2 and ball level 4 (n = 3) costs 100
    // * 8 = 800.
    list.m_RateOfChange = 150;
    list.m_Multiplier = 1.5f;
    return list;
}
}  // namespace

TEST(MergePricing, PriceFollowsTheBallLevelForEachPricingType) {
    using P = MergeBuyButtonPriceSettings;
    struct Case {
        P type;
        int ballLevel;
        int price;
    };
    const Case cases[] = {
        // n = max(ball level - 1, 0): a fresh install and ball level 1 both pay the base price.
        {P::LINEAR, 0, 100},         {P::LINEAR, 1, 100},         {P::LINEAR, 2, 150},
        {P::LINEAR, 11, 600},        {P::NON_LINEAR, 0, 200},     {P::NON_LINEAR, 26, 700},
        {P::NON_LINEAR, 200, 1200},  // the curve's value is clamped to 0..1
        {P::EXPONENTIAL, 0, 100},    {P::EXPONENTIAL, 2, 200},    {P::EXPONENTIAL, 4, 800},
        {P::MULTIPLICATIVE, 1, 100}, {P::MULTIPLICATIVE, 2, 150}, {P::MULTIPLICATIVE, 3, 225},
        {P::MULTIPLICATIVE, 4, 337},  // 337.5 truncated
    };
    for (const Case& c : cases) {
        const MergeObjectList list = List(c.type);
        EXPECT_EQ(list.GetPricingForLevel(c.ballLevel), c.price)
            << *engine::EnumName(c.type) << " at ball level " << c.ballLevel;
    }
}

TEST(MergePricing, ExponentialRateBelowOneHundredPercentKeepsTheBasePrice) {
    MergeObjectList list = List(MergeBuyButtonPriceSettings::EXPONENTIAL);
    list.m_RateOfChange = 99;  // whole-percent division: base 1
    EXPECT_EQ(list.GetPricingForLevel(30), 100);
    // 199 / 100 still drops to 1; with n = 2 the price is 100 * 2 * 2 = 400.
    list.m_RateOfChange = 199;  // base 2
    EXPECT_EQ(list.GetPricingForLevel(3), 400);
}

TEST(MergePricing, APriceBeyondTheIntegerRangeStaysAtTheTopInsteadOfTurningNegative) {
    MergeObjectList list = List(MergeBuyButtonPriceSettings::EXPONENTIAL);
    // Here n = 59, and 100 * 2^59 is about 5.8e19. That is beyond a 64-bit integer as well, so a
    // wider type alone would not pass.
    list.m_RateOfChange = 100;  // doubles per level
    EXPECT_EQ(list.GetPricingForLevel(60), std::numeric_limits<int>::max());
}

TEST(MergePricing, BoughtLevelByBallLevel) {
    // The pairs sit on the turning points: 5 to 6 leaves level 0, 14 and 15 share level 9 as the
    // gap grows from 5 to 6, and 28 and 40 share the top level 22.
    const std::pair<int, int> cases[] = {{0, 0},   {5, 0},   {6, 1},   {14, 9}, {15, 9},
                                         {16, 10}, {27, 21}, {28, 22}, {40, 22}};
    const MergeObjectList list;
    for (const auto& [ballLevel, bought] : cases)
        EXPECT_EQ(list.BuyLevelFor(ballLevel), bought) << "ball level " << ballLevel;
}

TEST(MergeTimerText, MinutesAndSecondsWithLeadingZeros) {
    // Fractions are cut, not rounded, so 59.9 stays below a minute. Negative time shows as zero,
    // and minutes grow to three digits instead of turning into hours.
    const std::pair<float, const char*> cases[] = {{125.4f, "02:05"}, {59.9f, "00:59"}, {600.f, "10:00"},
                                                   {0.f, "00:00"},    {-3.f, "00:00"},  {6000.f, "100:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MergeTimerUI::FormatTime(seconds), text) << seconds;
}
