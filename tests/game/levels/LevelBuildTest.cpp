// Building levels from their descriptions: the chain of track pieces, objects along splines and
// at stored offsets, the object placer's float steps, the build hooks, and broken content.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/HCLevelObject.h"
#include "game/levels/ObjectPlacer.h"
#include "tests/game/levels/LevelsFixture.h"

using engine::Vec3;

namespace {

// Shared by the tests below: a runtime on the test assets plus the global build hooks. Members are
// destroyed in reverse order, so the hooks guard goes before the runtime.
struct LevelBuildTest : ::testing::Test {
    LevelBuildTest() : rt(LevelTestOptions()) { engine::Log::SetLevel(engine::LogLevel::Off); }
    std::shared_ptr<GameConfig> Config(const std::string& path = "levels/GameConfig") {
        return rt.assets().Load<GameConfig>(path);
    }
    // Returns the root of the built level. The config chooses the mode: the default one places
    // pieces along splines, and GameConfigNoSplines uses stored poses.
    engine::Transform* Build(const std::string& level, const std::string& config = "levels/GameConfig") {
        return rt.assets().Load<HCLevelConfig>(level)->BuildLevel(*Config(config));
    }
    engine::Runtime rt;
    HooksGuard hooks;
};

// The tolerance is absolute and applies to each axis, which suits directions and scales as well as
// positions.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(LevelBuildTest, PiecesChainEndToEndAndPlaceTheirPathObjects) {
    engine::Transform* root = Build("levels/levels/chain3");
    ASSERT_EQ(root->gameObject()->name, "Level");
    ASSERT_EQ(root->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* piece = root->GetChild(i);
        // Each piece is 10 long and starts where the last one ended, giving z = 0, 10 and 20.
        ExpectNear(piece->position(), Vec3(0, 0, 10.f * i));
        // Spline mode places only the path objects, never the stored-offset ones.
        ASSERT_EQ(piece->childCount(), 1);
        // The path object sits halfway along its piece and 1 above it: for the third piece that is
        // z = 5 + 20 = 25.
        ExpectNear(piece->GetChild(0)->position(), Vec3(0, 1, 5 + 10.f * i));
    }
}

TEST_F(LevelBuildTest, ABuildReplacesThePreviousLevel) {
    Build("levels/levels/chain3");
    Build("levels/levels/coins");
    // A frame runs before the count, so the old root has to be gone by then but need not vanish
    // during the build itself.
    rt.Frame(1.f / 60);
    int levels = 0;
    rt.ForEachObject([&](engine::GameObject& go) { levels += go.name == "Level" ? 1 : 0; });
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(rt.Find("Level")->transform()->GetChild(0)->gameObject()->name, "Coins");
}

TEST_F(LevelBuildTest, TheChainTurnsWithThePreviousEndAndOtherPartsGoWhereTheRecordsSay) {
    std::vector<Vexlo::Tech::Bindings::Cameras> cameras;
    std::vector<std::string> grabs;
    std::vector<engine::GameObject*> ai;
    engine::GameObject* parent = engine::GameObject::Create("RopeSolver");
    // The parent stays at the origin, so the world positions expected below are the same as they
    // would be without a parent.
    parent->transform()->SetPosition(Vec3(0, 0, 0));
    // Hooks are global and must be in place before Build, which calls them. They write into the
    // locals above by reference.
    LevelBuildHooks& h = LevelBuildHooks::Get();
    h.setInteractionCam = [&](engine::GameObject&, Vexlo::Tech::Bindings::Cameras c) {
        cameras.push_back(c);
    };
    h.initGrabConfig = [&](engine::GameObject& g, GameConfig& c) {
        grabs.push_back(g.name + " " + c.assetPath());
    };
    h.spawnAIBalls = [&](const std::vector<engine::GameObject*>& list) { ai = list; };
    h.levelParent = [&] { return parent->transform(); };

    engine::Transform* root = Build("levels/levels/turn_then_straight");
    EXPECT_EQ(root->parent(), parent->transform());
    // The turn ends at (10, 0, 10) heading +x; the straight starts there, raised by its offset,
    // facing +x; its own rotation and scale are not used.
    engine::Transform* straight = root->GetChild(1);
    ExpectNear(straight->position(), Vec3(10, 2, 10));
    ExpectNear(straight->forward(), Vec3(1, 0, 0));
    ExpectNear(straight->lossyScale(), Vec3(1, 1, 1));
    // On a piece heading +z this object would be 5 ahead and 1 up. From (10, 2, 10) heading +x,
    // the 5 goes to x and the 1 to y, giving (15, 3, 10).
    ExpectNear(straight->GetChild(0)->position(), Vec3(15, 3, 10));

    engine::Transform* grab = root->Find("Grab");
    ASSERT_NE(grab, nullptr);
    ExpectNear(grab->position(), Vec3(1, 2, 3));
    ExpectNear(grab->forward(), Vec3(1, 0, 0));
    ExpectNear(grab->localScale(), Vec3(2, 2, 2));
    // The hook receives the placed object together with the config used for the build. Comparing
    // the whole vector also proves it ran once.
    EXPECT_EQ(grabs, std::vector<std::string>{"Grab levels/GameConfig.json"});
    EXPECT_EQ(cameras, std::vector<Vexlo::Tech::Bindings::Cameras>{Vexlo::Tech::Bindings::Cameras::TopCam});
    ExpectNear(root->Find("Area")->position(), Vec3(0, 0, 30));

    // The build creates the balls and passes them on in one list. They hang under the level root,
    // at the origin.
    ASSERT_EQ(ai.size(), 2u);
    for (engine::GameObject* a : ai) {
        EXPECT_EQ(a->transform()->parent(), root);
        ExpectNear(a->transform()->position(), Vec3(0));
    }
}

TEST_F(LevelBuildTest, WithoutSplinesPiecesKeepTheirStoredPoseAndPlaceStoredOffsets) {
    std::vector<std::string> checkpoints;
    LevelBuildHooks::Get().registerCheckpoint = [&](engine::GameObject& g) { checkpoints.push_back(g.name); };
    // Here the piece is posed by its record alone: no chaining from a previous end, and its stored
    // rotation does apply.
    engine::Transform* root = Build("levels/levels/stored", "levels/GameConfigNoSplines");
    ASSERT_EQ(root->childCount(), 1);  // grab configurations are not placed in this mode
    engine::Transform* piece = root->GetChild(0);
    ExpectNear(piece->position(), Vec3(5, 0, 40));
    ASSERT_EQ(piece->childCount(), 1);
    // Local (2, 0, 0) of a piece turned 90 degrees about y lands 2 units along world -z.
    ExpectNear(piece->GetChild(0)->position(), Vec3(5, 0, 38));
    // The placed marker is announced as a checkpoint exactly once.
    EXPECT_EQ(checkpoints, std::vector<std::string>{"Marker"});
}

TEST_F(LevelBuildTest, PlacerRunsWithTheEntrysSettingsAndARespawnerGuardsItsObject) {
    std::vector<std::string> respawners;
    LevelBuildHooks::Get().setupRespawner = [&](engine::GameObject& r, std::shared_ptr<engine::Template> t,
                                                engine::GameObject& placed) {
        respawners.push_back(r.name + " " + t->file() + " " + placed.name);
    };
    engine::Transform* piece = Build("levels/levels/coins")->GetChild(0);
    engine::Transform* placer = piece->Find("Placer");
    ASSERT_NE(placer, nullptr);
    // Five children come from four steps of 0.25, because both ends of the range get an object.
    ASSERT_EQ(placer->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const float t = 0.25f * i;
        // With a distance of 8 the objects lie at z = 0, 2, 4, 6 and 8, and the height is half of
        // that, so the last one is at (0, 4, 8).
        ExpectNear(placer->GetChild(i)->localPosition(), Vec3(0, 0.5f * t * 8, t * 8));
    }
    // The hook gets the respawner, the template to spawn from and the object already placed; one
    // entry means one respawner.
    EXPECT_EQ(respawners,
              std::vector<std::string>{"CheckpointRespawner levels/templates/marker.json Marker"});
}

// The step is summed in single precision, so rounding decides whether t = 1 is reached.
TEST_F(LevelBuildTest, ObjectPlacerCountsFollowTheFloatSum) {
    struct Row {
        int numberOfObjects;
        int placed;
        float lastT;
    };
    // A step of 0.25 is exact in binary, so four steps reach 1 and five objects are placed. Ten
    // float steps of 0.1 sum to slightly more than 1, so the object at the end is dropped and the
    // last stands at 0.9. Computing i * step, or summing in double, would change the count for 10.
    const Row rows[] = {{1, 2, 1.f},        {2, 3, 1.f},   {4, 5, 1.f},     {10, 10, 0.9f},
                        {11, 11, 0.90909f}, {12, 13, 1.f}, {20, 20, 0.95f}, {100, 101, 1.f}};
    auto marker = rt.assets().LoadTemplate("levels/templates/marker");
    for (const Row& row : rows) {
        // A new placer for each row, so the child count starts at 0.
        auto* placer = engine::GameObject::Create("Placer")->AddComponent<ObjectPlacer>();
        placer->Template = marker;
        placer->NumberOfObjects = row.numberOfObjects;
        // A multiplier of 1 makes the local z of each object equal to its t, which the check below
        // relies on.
        placer->DistanceMultiplier = 1.f;
        placer->PlaceObjects();
        engine::Transform* t = placer->transform();
        ASSERT_EQ(t->childCount(), row.placed) << "NumberOfObjects " << row.numberOfObjects;
        EXPECT_NEAR(t->GetChild(row.placed - 1)->localPosition().z, row.lastT, 1e-4f)
            << "NumberOfObjects " << row.numberOfObjects;
    }
    // Counts below 1 would never end; they place nothing.
    auto* bad = engine::GameObject::Create("Bad")->AddComponent<ObjectPlacer>();
    bad->Template = marker;
    // With -2 the step would be -0.5, so t would move away from the end at 1 instead of towards
    // it.
    bad->NumberOfObjects = -2;
    bad->PlaceObjects();
    EXPECT_EQ(bad->transform()->childCount(), 0);
}

TEST_F(LevelBuildTest, BrokenLevelsStopWithOneLineNamingTheLevelAndTheEntry) {
    struct Row {
        const char* level;
        std::vector<std::string> mentions;
        const char* config = "levels/GameConfig";
    };
    // The messages lead from the outside in: the level file, the entry in it, then the template
    // file and the path inside that. Indexes count from 0, so /1/ is the second entry. The last
    // row needs the config without splines, since spline mode does not place the stored-offset
    // list it breaks.
    const Row rows[] = {
        {"levels/levels/missing_key",
         {"levels/levels/missing_key.json", "/LevelObjectConfigurations/1/LevelObject",
          "levels/templates/missing_key.json", "/m_OnPathObjects/1/ObjectKey", "'Nope'"}},
        {"levels/levels/percent_high",
         {"levels/levels/percent_high.json", "/LevelObjectConfigurations/0/LevelObject",
          "/m_OnPathObjects/0/PositionOnSpline", "0 to 1", "1.5"}},
        {"levels/levels/percent_low",
         {"levels/levels/percent_low.json", "/m_OnPathObjects/0/PositionOnSpline", "-0.25"}},
        {"levels/levels/placer_no_template",
         {"levels/levels/placer_no_template.json", "/LevelObjectConfigurations/0/LevelObject",
          "/m_OnPathObjects/1/Template", "a template for the placer"}},
        {"levels/levels/stored_missing_key",
         {"levels/levels/stored_missing_key.json", "/LevelObjectConfigurations/1/LevelObject",
          "levels/templates/stored_missing_key.json", "/m_ObjectsToInstantiate/1/ObjectKey", "'Gone'"},
         "levels/GameConfigNoSplines"},
    };
    for (const Row& row : rows) {
        const std::string message = ContentErrorOf([&] { Build(row.level, row.config); });
        // One line even when two files are involved, so the level and the template must be named
        // together.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        for (const std::string& m : row.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << message << " / " << m;
    }
}

TEST_F(LevelBuildTest, ObjectDatabaseLaterEntriesWinAndEditorAddsOnlyNewKeys) {
    auto config = std::make_shared<GameConfig>();
    auto a = rt.assets().LoadTemplate("levels/templates/marker");
    auto b = rt.assets().LoadTemplate("levels/templates/coin");
    // K appears twice on purpose. Init builds the lookup from these lists, so they are filled
    // before it is called.
    config->ObjectDB = {{"K", a}, {"K", b}};
    config->ResourceDB = {{Vexlo::Tech::Bindings::Currency::Star, a}};
    config->Init();
    EXPECT_EQ(config->GetTemplateFor("K"), b);
    // An unknown key gives null and not an error; the lookup by currency below does the same.
    EXPECT_EQ(config->GetTemplateFor("missing"), nullptr);
    EXPECT_EQ(config->GetTemplateFor(Vexlo::Tech::Bindings::Currency::Star), a);
    EXPECT_EQ(config->GetTemplateFor(Vexlo::Tech::Bindings::Currency::Coin), nullptr);
    // K is already known, so this call changes nothing: the list goes from 2 to 3 entries through
    // New alone, and K still gives b.
    config->AddToObjectDB({"K", a});
    config->AddToObjectDB({"New", a});
    EXPECT_EQ(config->ObjectDB.size(), 3u);
    EXPECT_EQ(config->GetTemplateFor("K"), b);
    // New is found without a second Init, so adding an entry updates the lookup along with the
    // list.
    EXPECT_EQ(config->GetTemplateFor("New"), a);
}
