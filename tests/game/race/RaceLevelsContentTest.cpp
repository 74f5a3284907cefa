// The shipped race and bonus levels: every position the level map bar marks as a race holds
// computer racers and every bonus marker a bonus level that ends in the bonus finish.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/storage/Storage.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "game/track/BonusLaunch.h"
#include "game/track/BonusStart.h"
#include "tests/game/race/RaceRun.h"

namespace {
// The marker of list position p (from 1), as the bar's bands of ten lay them out.
bool BonusMarker(int p) {
    return p == 4 || (p >= 13 && p % 10 == 3);
}
bool RaceMarker(int p) {
    return p == 7 || (p >= 16 && p % 10 == 6);
}

struct ShippedContent : ::testing::Test {
    ShippedContent() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    }
    engine::Runtime rt;
};
}  // namespace

TEST_F(ShippedContent, MarkersPromiseOnlyTheLevelKindsTheListHolds) {
    const auto list = rt.assets().Load<LevelListSO>("config/levels/Default");
    int races = 0;
    for (size_t i = 0; i < list->LevelDatas.size(); ++i) {
        const int p = static_cast<int>(i + 1);
        const auto* found = dynamic_cast<const HCLevelConfig*>(list->LevelDatas[i].Level.Get());
        ASSERT_NE(found, nullptr) << p;
        const HCLevelConfig& level = *found;
        races += level.IsAILevel;
        if (level.IsAILevel) {
            EXPECT_GE(level.NumberOfAI, 2) << p;
            EXPECT_LE(level.NumberOfAI, 5) << p;
        }
        if (RaceMarker(p)) {
            EXPECT_TRUE(level.IsAILevel) << "position " << p;
        }
        if (!BonusMarker(p)) continue;
        EXPECT_TRUE(level.IsBonusLevel) << "position " << p;
        EXPECT_EQ(level.PaletteWorld, PaletteWorld::Bonus) << "position " << p;
        ASSERT_FALSE(level.LevelObjectConfigurations.empty());
        const engine::Template& last = *level.LevelObjectConfigurations.back().LevelObject;
        engine::GameObject* piece = engine::Instantiate(last);
        EXPECT_NE(piece->GetComponentInChildren<BonusStart>(true), nullptr) << "position " << p;
        EXPECT_NE(piece->GetComponentInChildren<BonusLaunch>(true), nullptr) << "position " << p;
    }
    EXPECT_GE(races, 8);
}
