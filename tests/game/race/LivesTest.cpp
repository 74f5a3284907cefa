// Lives: earned and spent within 0 .. the number of hearts, the hearts shown, the heart a new
// life flies to, and the count kept across runs (old saves included).
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/LifeUIItem.h"
#include "game/race/LifeUIPanel.h"
#include "tests/game/race/RaceRun.h"

namespace {

// Changes the life count through the checkpoint manager and the panel, and compares it after each
// change with the hearts on screen. The helpers search inactive objects too, because a heart
// without a life must still be found. The persistence tests start one run after another on the
// same data directory, so a later run sees only what was saved there.
std::vector<bool> Hearts(RaceRun& run) {
    std::vector<bool> out;
    for (LifeUIItem* item : run.rt.FindObjectsOfType<LifeUIItem>(true)) out.push_back(item->IsActive());
    return out;
}

// Takes the heart's index from the digit in its name: "L2" gives '2' - '0' = 2. This needs the
// search to return the hearts in that same order.
engine::Transform* Heart(RaceRun& run, const char* name) {
    return run.rt.FindObjectsOfType<LifeUIItem>(true).at(name[1] - '0')->transform();
}

using LivesPersistenceTest = RaceDataDirTest;

}  // namespace

TEST(LivesTest, LivesStayWithinTheHeartsAndShowOnThem) {
    RaceRun run;
    run.PlayLevel(1);
    CheckpointManager& cm = run.checkpoints();
    ASSERT_EQ(cm.lifeUIPanel()->MaxLives(), 3);
    EXPECT_FALSE(cm.HasLife());
    EXPECT_EQ(cm.GetLatestLifeUITransform(), Heart(run, "L0"));  // 0 lives: the first heart

    struct Step {
        bool add;
        int lives;
        const char* latest;
    };
    // The latest heart has index lives - 1, but never below 0: 3 lives give L2, and both 1 and 0
    // give L0. The fourth add and the fourth reduce run into the limits.
    const Step steps[] = {{true, 1, "L0"},  {true, 2, "L1"},  {true, 3, "L2"},  {true, 3, "L2"},
                          {false, 2, "L1"}, {false, 1, "L0"}, {false, 0, "L0"}, {false, 0, "L0"}};
    for (const Step& s : steps) {
        if (s.add)
            cm.AddLife();
        else
            cm.lifeUIPanel()->ReduceLife();
        EXPECT_EQ(cm.lifeCount(), s.lives);
        EXPECT_EQ(cm.HasLife(), s.lives > 0);
        EXPECT_EQ(cm.GetLatestLifeUITransform(), Heart(run, s.latest));
        // Hearts fill from the first one on: 2 lives must show as true, true, false.
        std::vector<bool> expected(3, false);
        for (int i = 0; i < s.lives; ++i) expected[static_cast<size_t>(i)] = true;
        EXPECT_EQ(Hearts(run), expected) << s.lives << " lives";
    }
    EXPECT_EQ(run.Lines("life").size(), 6u);  // the clamped steps change nothing
}

TEST(LivesTest, ARespawnSpendsALifeAndTellsTheGame) {
    RaceRun run;
    run.PlayLevel(1);
    CheckpointManager& cm = run.checkpoints();
    cm.AddLife();
    cm.SpawnedAtCheckpoint();
    EXPECT_EQ(cm.lifeCount(), 0);
    EXPECT_EQ(run.Lines("respawn").size(), 1u);
    const auto events = run.Lines("event");
    EXPECT_NE(events.back().find("OnPlayerSpawnedAtCheckpoint"), std::string::npos);
    EXPECT_TRUE(run.rt.Find("Refresh") != nullptr);  // the level flow shows the refresh button
}

TEST(LivesTest, ThePanelShowsAndHides) {
    RaceRun run;
    run.PlayLevel(1);
    engine::GameObject* panel = run.checkpoints().lifeUIPanel()->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    run.checkpoints().ShowLifeUIPanel();
    EXPECT_TRUE(panel->activeSelf());
    run.checkpoints().HideLifeUIPanel();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LivesPersistenceTest, LivesCarryOverToTheNextRun) {
    {
        // The inner scope destroys the first run before the second one opens the same directory.
        RaceRun run(dir);
        run.PlayLevel(1);
        run.checkpoints().AddLife();
        run.checkpoints().AddLife();
        run.PlayLevel(2);  // carried to the next level
        EXPECT_EQ(run.checkpoints().lifeCount(), 2);
        // Commits explicitly, so that the second run has the count to load.
        run.db().CommitDB();
    }
    RaceRun second(dir);
    second.PlayLevel(1);
    EXPECT_EQ(second.checkpoints().lifeCount(), 2);
}

TEST_F(LivesPersistenceTest, SavesWithMissingOrOutOfRangeLivesLoadSafely) {
    // Bad saves must still load: 9 is cut to the 3 hearts, -4 becomes 0, and a missing field or a
    // value of the wrong type counts as no lives.
    const struct {
        const char* stored;
        int lives;
    } rows[] = {{R"({})", 0},
                {R"({"CurrentLife": 2})", 2},
                {R"({"CurrentLife": 9})", 3},
                {R"({"CurrentLife": -4})", 0},
                {R"("not a record")", 0}};
    for (const auto& r : rows) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the run reads it.
        std::ofstream(dir + "/gameData.json") << R"({"LifeUIPanel_Key": )" << r.stored << "}";
        RaceRun run(dir);
        run.PlayLevel(1);
        EXPECT_EQ(run.checkpoints().lifeCount(), r.lives) << r.stored;
    }
}
