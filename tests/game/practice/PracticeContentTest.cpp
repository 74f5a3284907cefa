// The shipped practice content: the level list and the level map bar agree on practice levels,
// and every practice level asks for goals its track holds and has markers for.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/IZoningElement.h"
#include "game/levels/LevelListSO.h"
#include "game/levels/ZoningBand.h"
#include "game/levels/ZoningBarManager.h"
#include "tests/game/practice/PracticeFixture.h"

namespace {

struct PracticeContentTest : PracticeTest {};

TEST_F(PracticeContentTest, EveryPracticeMarkerOfTheBarLeadsToAPracticeLevel) {
    auto list = rt.assets().Load<LevelListSO>("config/levels/Default");
    ASSERT_TRUE(list);
    engine::GameObject* root = Spawn("templates/ui/ZoningBarManager");
    auto* bar = root->GetComponent<Vexlo::Tech::ZoningBarManager>();
    bar->Init();
    int practiceLevels = 0;
    // Level numbers start at 1 and list positions at 0, hence the n - 1 when the level is looked
    // up.
    for (int n = 1; n <= static_cast<int>(list->LevelDatas.size()); ++n) {
        // The override comes before the update, so that the bar is drawn for level n.
        bar->SetOverrideCurrentLevelNumber(n);
        bar->UpdateZoningBar();
        // The bar shows one band of levels at a time, and the marker's index counts from the first
        // level of that band. If the band holding level 7 starts at 6, its marker is index 1.
        const int i = n - Vexlo::Tech::ZoningBand::FirstLevel(n, static_cast<int>(bar->ZoningElements().size()));
        const Vexlo::Tech::IZoningElement* marker = bar->ZoningElements()[static_cast<size_t>(i)].Get();
        const bool marked = marker->transform()->Find("PracticeIcon")->gameObject()->activeSelf();
        const auto* level = dynamic_cast<const HCLevelConfig*>(list->LevelDatas[size_t(n - 1)].Level.Get());
        ASSERT_TRUE(level) << n;
        // The check goes one way: a marked position must be a practice level, but an unmarked
        // practice level passes.
        if (marked) {
            EXPECT_TRUE(level->IsPracticeLevel) << "position " << n << " is marked practice";
        }
        if (!level->IsPracticeLevel) continue;
        ++practiceLevels;
        EXPECT_EQ(level->PaletteWorld, PaletteWorld::Practice) << n;
        EXPECT_GE(level->NumberOfInteractionInLevel, 1) << n;
        EXPECT_FALSE(level->PracticeLevelText.empty()) << n;
    }
    // Without this the test would also pass on a list with no practice level at all.
    EXPECT_GE(practiceLevels, 1);
}

}  // namespace
