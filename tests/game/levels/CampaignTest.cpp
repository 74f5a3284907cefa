// The shipped campaign as a whole: at least 100 levels with the loop start at 50, each level the
// kind its map-bar marker promises, no two neighbours on the same piece sequence, every obstacle
// kind met at least three times, every palette world in use, and each palette's scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "game/levels/PaletteManager.h"
#include "game/levels/ZoningBarManager.h"
#include "game/track/IObstacle.h"

using Vexlo::Tech::ZoningBarManager;
using LevelType = Vexlo::Tech::ZoningElement::LevelType;

namespace {

// The first object of `type` anywhere under `j`.
const nlohmann::json* FindComponent(const nlohmann::json& j, const std::string& type) {
    // The search is depth-first and tests a node before its children, so the outermost match on a
    // branch wins. The result points into the caller's document and is valid only while that
    // document lives.
    if (j.is_object() && j.value("type", "") == type) return &j;
    // Iterating a JSON number or string yields that same value once, so recursing without this
    // test would never end on a scalar.
    if (j.is_object() || j.is_array())
        for (const auto& child : j)
            if (const nlohmann::json* found = FindComponent(child, type)) return found;
    return nullptr;
}

// gtest builds a fresh fixture for each test, so every test starts with its own runtime and its
// own load of the shipped config and list.
struct CampaignTest : ::testing::Test {
    CampaignTest() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
        config = rt.assets().Load<GameConfig>("config/GameConfig");
        config->Init();
        list = rt.assets().Load<LevelListSO>("config/levels/Default");
    }
    // The index counts from 0 while level numbers count from 1, so Level(49) is level 50.
    HCLevelConfig& Level(size_t i) { return *dynamic_cast<HCLevelConfig*>(list->LevelDatas[i].Level.Get()); }
    // Component type names in the built level `i`.
    std::set<std::string> TypesIn(size_t i) {
        Level(i).BuildLevel(*config);
        std::set<std::string> types;
        rt.ForEachObject(
            [&](engine::GameObject& go) {
                // typeid on the dereferenced component gives its concrete class, and the set folds
                // repeats: ten coins in one level leave a single name.
                for (const auto& c : go.components())
                    types.insert(engine::TypeRegistry::Get().NameOf(typeid(*c)));
            },
            true);
        return types;
    }
    // Declared before the two assets, so it is destroyed after them.
    engine::Runtime rt;
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<LevelListSO> list;
};

}  // namespace

TEST_F(CampaignTest, AHundredLevelsLoopingFromFifty) {
    EXPECT_GE(list->LevelDatas.size(), 100u);
    const nlohmann::json* levels = FindComponent(rt.assets().Json("framework/VexloSDK"), "GameLevelManager");
    ASSERT_NE(levels, nullptr);
    // The fallback of 0 turns a missing key into a failure instead of a silent pass.
    EXPECT_EQ(levels->value("m_LevelsToLoopFromTreatment", 0), 50);
}

// The check runs one way: a marked level must be of its kind, but an unmarked level may be of any
// kind.
TEST_F(CampaignTest, EveryLevelIsTheKindItsMapBarMarkerPromises) {
    const nlohmann::json* bar = FindComponent(rt.assets().Json("templates/ui/ZoningBarManager"), "ZoningBarManager");
    ASSERT_NE(bar, nullptr);
    const int band = bar->value("m_ZoningBandCount", 5);
    int races = 0;
    for (size_t i = 0; i < list->LevelDatas.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        HCLevelConfig& level = Level(i);
        const std::string what = "level " + std::to_string(n) + " (" + level.assetPath() + ")";
        // The flag adds 0 or 1 whatever the marker says, so races at unmarked positions count
        // towards the 20 as well.
        races += level.IsAILevel;
        switch (ZoningBarManager::MarkedTypeOf(n, band)) {
            case LevelType::Bonus:
                EXPECT_TRUE(level.IsBonusLevel) << what << " is marked as a bonus level";
                // The flag alone does not show that a finish exists, so the level is built and its
                // components are searched.
                EXPECT_TRUE(TypesIn(i).count("BonusStart")) << what << " has no bonus finish";
                break;
            case LevelType::AI:
                EXPECT_TRUE(level.IsAILevel && level.NumberOfAI >= 2 && level.NumberOfAI <= 5)
                    << what << " is marked as a race with two to five computer racers";
                break;
            case LevelType::Practice:
                EXPECT_TRUE(level.IsPracticeLevel) << what << " is marked as a practice level";
                break;
            case LevelType::Nothing:
                break;
        }
    }
    EXPECT_GE(races, 20) << "race levels spread through the list";
}

TEST_F(CampaignTest, NeighboursNeverShareAPieceSequence) {
    // A sequence is the ordered list of piece asset paths. The same pieces in another order count
    // as different, while a change in settings alone does not.
    auto pieces = [&](size_t i) {
        std::vector<std::string> out;
        for (const auto& c : Level(i).LevelObjectConfigurations) out.push_back(c.LevelObject.path());
        return out;
    };
    // Starts at 1 so that i - 1 cannot wrap. Index i is level i + 1, so i = 1 compares levels 1
    // and 2, as the message says.
    for (size_t i = 1; i < list->LevelDatas.size(); ++i)
        EXPECT_NE(pieces(i), pieces(i - 1)) << "levels " << i << " and " << i + 1;
}

TEST_F(CampaignTest, EveryObstacleKindIsMetAtLeastThreeTimes) {
    // Every registered kind of track object the ball can meet.
    std::set<std::string> kinds;
    // The kinds come from the registry, not from a list kept here, so a newly registered obstacle
    // must also appear in three levels. Each instance is made only for the interface cast and
    // dropped at the end of the pass.
    for (const std::string& name : engine::TypeRegistry::Get().ComponentNames()) {
        std::unique_ptr<engine::Component> c = engine::TypeRegistry::Get().CreateComponent(name);
        if (dynamic_cast<IObstacle*>(c.get())) kinds.insert(name);
    }
    // Without this floor an empty set of kinds would let the last loop pass with nothing checked.
    ASSERT_GT(kinds.size(), 5u);
    // Counts levels, not instances: three obstacles of one kind in a single level add 1.
    std::map<std::string, int> levelsWith;
    for (size_t i = 0; i < list->LevelDatas.size(); ++i)
        for (const std::string& type : TypesIn(i))
            if (kinds.count(type)) ++levelsWith[type];
    // Indexing the map gives 0 for a kind no level contains, so that kind fails here instead of
    // being skipped.
    for (const std::string& kind : kinds) EXPECT_GE(levelsWith[kind], 3) << kind;
}

TEST_F(CampaignTest, EveryPaletteWorldIsPlayed) {
    std::set<PaletteWorld> worlds;
    for (size_t i = 0; i < list->LevelDatas.size(); ++i) worlds.insert(Level(i).PaletteWorld);
    for (PaletteWorld w : {PaletteWorld::DefaultLevels, PaletteWorld::Bonus, PaletteWorld::Practice})
        EXPECT_TRUE(worlds.count(w)) << static_cast<int>(w);
}

TEST(ShippedPalettes, EachPaletteOfTheMainWorldShowsItsOwnScenery) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    rt.scenes().LoadBuildList();
    rt.scenes().LoadScene(0);
    auto* palettes = Vexlo::Tech::VexloSDK::Existing()->GetManager<PaletteManager>();
    ASSERT_NE(palettes, nullptr);
    std::set<std::string> shown;
    for (int index = 0; index < 3; ++index) {
        // Both override fields are set before ApplyPaletteFor, which has to pick up the index of
        // this pass.
        palettes->OverridePaletteWorld = PaletteWorld::DefaultLevels;
        palettes->OverridePaletteIndex = index;
        palettes->ApplyPaletteFor(PaletteWorld::DefaultLevels);
        std::vector<std::string> active;
        rt.ForEachObject([&](engine::GameObject& go) {
            // rfind with position 0 is a prefix test. Objects with ten or fewer children are left
            // out, so a nearly empty scenery root does not count as shown.
            if (go.name.rfind("Scenery", 0) == 0 && go.activeInHierarchy() && go.transform()->childCount() > 10)
                active.push_back(go.name);
        });
        // Exactly one root may be active, which also proves that the previous palette's scenery
        // was switched off. The assertion guards active[0] below.
        ASSERT_EQ(active.size(), 1u) << "palette " << index;
        shown.insert(active[0]);
    }
    EXPECT_EQ(shown.size(), 3u);
}
