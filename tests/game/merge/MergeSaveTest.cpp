// The board and its progress over two runs of the game, and saves the current build did not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/data/FieldVisitor.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeManager.h"
#include "tests/game/merge/MergeFixture.h"

namespace {

// The payload as an earlier build wrote it: cells with level and kind only, and the ball level.
struct OldCell {
    int index = 0;
    int itemLevel = 0;
    void Fields(engine::FieldVisitor& f) {
        f("index", index);
        f("itemLevel", itemLevel);
    }
};
struct OldPayload {
    std::vector<OldCell> positionData;
    int currentHighestMergeLevel = 0;
    void Fields(engine::FieldVisitor& f) {
        f("positionData", positionData);
        f("currentHighestMergeLevel", currentHighestMergeLevel);
    }
};
}  // namespace

TEST(MergeSave, TheBoardAndTheBallLevelComeBackInTheNextRun) {
    const std::string dir = MergeTestDataDir();
    {
        MergeRun run(dir);
        run.SetLevelNumber(4);
        run.Start();
        run.manager().OnGameReady();
        for (int i = 0; i < 3; ++i) run.manager().Buy();
        run.Touch(DragScript(run.ScreenOf(0), run.ScreenOf(2)), 0.7f);  // level 1 on cell 2
        run.manager().IncrementChestCount(100, 5);                      // waits in the queue
        ASSERT_EQ(run.Board(), "- 0 1 - - -");
        run.CommitSave();
    }
    {
        MergeRun run(dir);
        run.Start();
        EXPECT_EQ(run.Board(), "- 0 1 - - -");
        EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 2);
        EXPECT_EQ(run.manager().payload().boughtAmount, 3);
        EXPECT_EQ(run.manager().payload().unlockedChestCount, 1);
        EXPECT_EQ(run.canvas().chestCount, 1);
        EXPECT_EQ(run.canvas().cost, 150);
        EXPECT_EQ(run.manager().payload().onboardingIndex, 4);
        // Progress bar: stages of 2 ball levels; ball level 2 is the start of stage 1.
        EXPECT_TRUE(run.canvas().Saw("InitProgressBar 1 stage1 stage2"));
        EXPECT_TRUE(run.canvas().Saw("Progress 0"));
    }
    std::filesystem::remove_all(dir);
}

TEST(MergeSave, AnOlderSaveLoadsWithDefaultsForWhatItLacks) {
    MergeRun run;
    OldPayload old;
    old.positionData = {{1, 0}, {3, 2}};
    old.currentHighestMergeLevel = 3;
    MergeDb().SetPayload(MergeManager::KEY_PREFIX, old);
    run.Start();
    EXPECT_EQ(run.Board(), "- 0 - 2 - -");
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 3);
    EXPECT_EQ(run.manager().payload().unlockedChestCount, 0);
    EXPECT_EQ(run.manager().payload().boughtAmount, 0);
    EXPECT_EQ(run.manager().payload().onboardingIndex, 0);
}

TEST(MergeSave, RecordsTheBoardCannotShowAreDroppedAndTheRestLoads) {
    MergeRun run;
    MergeManager::Payload p;
    auto record = [](int index, int level) {
        MergeLocationData r;
        r.index = index;
        r.itemLevel = level;
        return r;
    };
    // A level the list no longer has, a cell the board lacks, a second record for cell 0.
    p.positionData = {record(0, 1), record(1, 9), record(17, 0), record(-1, 0), record(0, 2), record(5, 3)};
    p.currentHighestMergeLevel = 4;
    MergeDb().SetPayload(MergeManager::KEY_PREFIX, p);
    run.Start();
    EXPECT_EQ(run.Board(), "1 - - - - 3");
    EXPECT_EQ(run.manager().payload().positionData.size(), 2u);
    // The cleaned list is what the save holds now.
    const MergeManager::Payload stored =
        MergeDb().GetPayload(MergeManager::KEY_PREFIX, MergeManager::Payload{});
    EXPECT_EQ(stored.positionData.size(), 2u);
}
