// The merge board's content: every ball model of the merge object list is a complete model with
// its stats and trail, stats rise with the level, and the stage icons cover every stage.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/merge/MergeObjectList.h"
#include "game/merge/MergeStats.h"
#include "tests/game/merge/MergeScreenFixture.h"

namespace {

using BallModelsContentTest = MergeScreenTest;

// Walks the list in level order, building each template and comparing it with the level before, so
// one pass checks both that a model is complete and that it fits the progression. The ASSERT lines
// guard pointers and sizes used further down; the EXPECT lines let the remaining levels still be
// checked.
TEST_F(BallModelsContentTest, EveryLevelIsACompleteModelWithRisingStatsAndItsOwnTrail) {
    auto list = rt.assets().Load<MergeObjectList>("config/merge/MergeObjectList");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->m_MergeObjects.size(), 23u);
    std::set<std::string> titles;
    // Holds the last level's value for each of the three stats. Starting at zero lets level 0 pass
    // the comparison.
    std::vector<float> previous(3, 0.f);
    for (size_t level = 0; level < list->m_MergeObjects.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const engine::Template* tpl = list->m_MergeObjects[level].m_MergeObject.Get();
        ASSERT_NE(tpl, nullptr);
        engine::GameObject* model = engine::Instantiate(*tpl);
        const auto* stats = model->GetComponent<MergeStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_NE(stats->Title, "Mettalic") << "each model names itself";
        EXPECT_TRUE(titles.insert(stats->Title).second) << stats->Title << " twice";
        ASSERT_EQ(stats->m_MergeStats.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const auto& stat = stats->m_MergeStats[i];
            // The enum value must equal the position, which also keeps previous[i] on the same
            // stat from one level to the next.
            EXPECT_EQ(static_cast<size_t>(stat.StatName), i) << "stats in bar order";
            EXPECT_GT(stat.percentageValue, 0.f);
            EXPECT_LE(stat.percentageValue, 1.f);
            // Equal values pass, so a stat may stay flat between two levels.
            EXPECT_GE(stat.percentageValue, previous[i]) << "a stat never drops with the level";
            previous[i] = stat.percentageValue;
        }
        ASSERT_NE(stats->Trail.Get(), nullptr);
        // The trail must sit directly under this very instance, not deeper in the model or in
        // another copy.
        EXPECT_EQ(stats->Trail.Get()->gameObject()->parent(), model);
        // A body and at least one more part from level 1 on.
        const auto renderers = model->GetComponentsInChildren<engine::MeshRenderer>();
        EXPECT_GE(renderers.size(), level == 0 ? 1u : 2u);
    }
    // After the loop, previous[0] is the first stat of the highest level.
    EXPECT_GT(previous[0], 0.9f) << "the last model nearly fills every bar";
}

TEST_F(BallModelsContentTest, StageIconsCoverEveryStageAndTheNextAndTheChestHasACountdown) {
    auto list = rt.assets().Load<MergeObjectList>("config/merge/MergeObjectList");
    ASSERT_NE(list, nullptr);
    int checkpoint = -1;
    // Stops at the first checkpoint, since only that one sets the stage length.
    for (size_t i = 0; i < list->m_MergeObjects.size() && checkpoint < 0; ++i)
        if (list->m_MergeObjects[i].m_IsProgressCheckPoint) checkpoint = static_cast<int>(i);
    ASSERT_GE(checkpoint, 0);
    // The index counts from zero: a first checkpoint at index 4 would mean stages of 5 levels.
    const int stageLength = checkpoint + 1;
    const int levels = static_cast<int>(list->m_MergeObjects.size());
    // The stage of the last ball level below the template count, and the one after it.
    const int lastStage = (levels - 1) / stageLength;
    // One of the two turns the stage index into a count and the other covers the next stage. With
    // 23 levels and stages of 5, lastStage is 22 / 5 = 4, so 6 icons are needed.
    EXPECT_GE(static_cast<int>(list->m_MergeVisualData.size()), lastStage + 2);
    for (const auto& icon : list->m_MergeVisualData)
        EXPECT_TRUE(rt.assets().Exists(icon.m_ProgressImage, ".png"));
    EXPECT_TRUE(rt.assets().Exists(list->m_MinorSpriteActivated, ".png"));
    EXPECT_TRUE(rt.assets().Exists(list->m_MinorSpriteUnactivated, ".png"));
    ASSERT_EQ(list->m_MergeChestObjects.size(), 1u);
    EXPECT_NE(list->m_MergeChestObjects[0].m_MergeObject.Get(), nullptr);
    EXPECT_GT(list->m_MergeChestObjects[0].m_UnlockTime, 0);
    EXPECT_EQ(list->GetPricingForLevel(0), static_cast<int>(list->m_InitialCost));
    // `levels` is one past the last template index, so pricing has to keep working, and stay above
    // level 1's price, beyond the end of the list.
    EXPECT_GT(list->GetPricingForLevel(levels), list->GetPricingForLevel(1));
}

}  // namespace
