// Chests: queued when won, placed on free cells a second after the board shows, counting down in
// wall-clock time across runs (the clock is pinned to fake "later"), opened with a tap when ripe.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Clock.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"
#include "tests/game/merge/MergeFixture.h"

namespace {
constexpr int64_t T0 = 1767225600;  // a fixed instant to place chests at

int ChestCell(const MergeRun& run) {
    for (int i = 0; i < run.area().CellCount(); ++i)
        if (run.cell(i).IsChest()) return i;
    return -1;
}
}  // namespace

TEST(MergeChests, QueuedChestsArePlacedOneSecondAfterShowAsFarAsCellsAreFree) {
    MergeRun run;
    run.SetLevelNumber(4);
    run.Start();
    for (int i = 0; i < 4; ++i) run.manager().Buy();  // two cells left
    for (int i = 0; i < 5; ++i) run.manager().IncrementChestCount(60 + i, 10 * i);
    EXPECT_EQ(run.canvas().chestCount, 5);
    EXPECT_EQ(run.manager().payload().unlockedChestCount, 5);

    run.manager().Show();
    run.RunFor(0.9f);
    EXPECT_EQ(run.area().GetFreeSpaceCount(), 2);
    run.RunFor(0.2f);
    EXPECT_EQ(run.area().GetFreeSpaceCount(), 0);
    EXPECT_EQ(run.canvas().chestCount, 3);
    EXPECT_EQ(run.manager().payload().unlockedChestCount, 3);
    // The oldest two went out; the newest three wait.
    ASSERT_EQ(run.manager().payload().ChestDetails.size(), 3u);
    EXPECT_EQ(run.manager().payload().ChestDetails.front().unlockTime, 62);
    int placed = 0;
    for (const MergeLocationData& r : run.manager().payload().positionData)
        if (r.objectType == MergeObjectType::ChestObject) {
            ++placed;
            EXPECT_TRUE(r.unlockChestTime == 60.f || r.unlockChestTime == 61.f);
            EXPECT_FALSE(r.LastSpawnTimeString.empty());
        }
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(run.Lines("merge", "chestPlaced").size(), 2u);
    EXPECT_FALSE(run.canvas().buyEnabled);
}

TEST(MergeChests, ChestsWonOnEarlyLevelsWaitForTheFirstShownBoard) {
    MergeRun run;
    run.SetLevelNumber(2);
    run.Start();
    run.manager().OnGameReady();
    run.manager().IncrementChestCount(-1, 50);
    run.RunFor(2.f);
    EXPECT_EQ(ChestCell(run), -1);
    EXPECT_EQ(run.manager().payload().unlockedChestCount, 1);
}

TEST(MergeChests, DefaultCountdownComesFromTheCustomTimeOrTheChestTemplate) {
    MergeRun run;
    run.Start();
    run.manager().IncrementChestCount(-1, 50);
    run.manager().SpawnChests();
    const int cell = ChestCell(run);
    ASSERT_GE(cell, 0);
    EXPECT_EQ(run.cell(cell).PlacedObject()->GetUnlockTime(), 75);  // the chest template's default
    EXPECT_EQ(run.cell(cell).GetCoinAmt(), 50);

    run.manager().CustomChestOpenTime = 5;
    run.manager().IncrementChestCount(-1, 50);
    run.manager().SpawnChests();
    int second = -1;
    for (int i = 0; i < 6; ++i)
        if (i != cell && run.cell(i).IsChest()) second = i;
    ASSERT_GE(second, 0);
    EXPECT_EQ(run.cell(second).PlacedObject()->GetUnlockTime(), 5);
}

TEST(MergeChests, TapOpensOnlyARipeChest) {
    MergeRun run;
    run.SetLevelNumber(4);
    run.Start();
    run.manager().OnGameReady();
    run.manager().IncrementChestCount(2, 40);
    run.manager().SpawnChests();
    run.RunFor(0.7f);  // the chest flies to its cell
    const int cell = ChestCell(run);
    ASSERT_GE(cell, 0);

    run.Touch(TapScript(run.ScreenOf(cell)), 0.3f);
    EXPECT_EQ(ChestCell(run), cell);  // not ripe: back on its cell
    EXPECT_TRUE(run.Lines("merge", "chestOpened").empty());

    run.RunFor(1.5f);
    EXPECT_TRUE(run.cell(cell).IsOpenableChest());
    run.Touch(TapScript(run.ScreenOf(cell)), 0.3f);
    EXPECT_EQ(ChestCell(run), -1);
    EXPECT_TRUE(run.canvas().Saw("Reward 40"));
    EXPECT_EQ(run.Lines("merge", "chestOpened").size(), 1u);
    EXPECT_TRUE(run.manager().payload().positionData.empty());
    // The board stays locked until the popup is claimed.
    EXPECT_FALSE(run.area().MergeEnabled());
    run.canvas().OnCanvasScreenFreed.Invoke();
    EXPECT_TRUE(run.area().MergeEnabled());
}

// A chest placed with 75 s: the game reopened some time later resumes or opens it.
TEST(MergeChests, CountdownRunsInWallClockTimeWhileTheGameIsClosed) {
    struct Case {
        int64_t closedFor;
        int remaining;
        bool ripe;
    };
    const Case cases[] = {{60, 15, false}, {2 * 3600, 0, true}, {0, 75, false}};
    for (const Case& c : cases) {
        const std::string dir = MergeTestDataDir();
        {
            MergeRun run(dir);
            engine::Clock::Pin(T0);
            run.Start();
            run.manager().IncrementChestCount(75, 30);
            run.manager().SpawnChests();
            // Moving it keeps its real-time origin.
            run.manager().OnObjectMoved(ChestCell(run), ChestCell(run));
            run.CommitSave();
        }
        {
            MergeRun run(dir);
            engine::Clock::Pin(T0 + c.closedFor);
            run.Start();
            const int cell = ChestCell(run);
            ASSERT_GE(cell, 0) << c.closedFor;
            const MergeObject& chest = *run.cell(cell).PlacedObject();
            // The countdown restarts at what is left (a frame has already run since).
            EXPECT_EQ(chest.GetUnlockTime(), c.remaining) << c.closedFor;
            EXPECT_EQ(chest.GetCoinAmt(), 30);
            run.RunFor(0.05f);
            EXPECT_EQ(chest.IsOpenable(), c.ripe) << c.closedFor;
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(MergeChests, AnUnreadablePlacingTimeRestartsTheCountdownAndTheRestStillLoads) {
    MergeRun run;
    engine::Clock::Pin(T0);
    MergeManager::Payload p;
    MergeLocationData chest;
    chest.index = 2;
    chest.itemLevel = 0;
    chest.objectType = MergeObjectType::ChestObject;
    chest.unlockChestTime = 75.f;
    chest.coinAmt = 20;
    chest.LastSpawnTimeString = "31.12.2025 23:59";  // another culture's format
    MergeLocationData ball;
    ball.index = 0;
    ball.itemLevel = 1;
    p.positionData = {chest, ball};
    p.currentHighestMergeLevel = 2;
    MergeDb().SetPayload(MergeManager::KEY_PREFIX, p);

    run.Start();
    EXPECT_EQ(run.Board(), "1 - C - - -");
    EXPECT_EQ(run.cell(2).PlacedObject()->GetUnlockTime(), 75);
    // The record now carries a readable time, so the next run counts from this one.
    const MergeLocationData* stored = nullptr;
    for (const MergeLocationData& r : run.manager().payload().positionData)
        if (r.index == 2) stored = &r;
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(engine::Clock::FromLocalText(stored->LastSpawnTimeString), std::optional<int64_t>(T0));
}

TEST(MergeChests, AChestDraggedToAnotherCellKeepsItsCountdownAndReward) {
    MergeRun run;
    engine::Clock::Pin(T0);
    run.SetLevelNumber(4);
    run.Start();
    run.manager().OnGameReady();
    run.manager().IncrementChestCount(300, 25);
    run.manager().SpawnChests();
    run.RunFor(0.7f);
    const int from = ChestCell(run);
    ASSERT_GE(from, 0);
    const int to = from == 5 ? 4 : 5;
    engine::Clock::Pin(T0 + 40);
    run.Touch(DragScript(run.ScreenOf(from), run.ScreenOf(to)), 0.8f);
    ASSERT_EQ(ChestCell(run), to);
    ASSERT_EQ(run.manager().payload().positionData.size(), 1u);
    const MergeLocationData& r = run.manager().payload().positionData[0];
    EXPECT_EQ(r.index, to);
    EXPECT_EQ(r.objectType, MergeObjectType::ChestObject);
    EXPECT_EQ(r.unlockChestTime, 300.f);
    EXPECT_EQ(r.coinAmt, 25);
    EXPECT_EQ(engine::Clock::FromLocalText(r.LastSpawnTimeString), std::optional<int64_t>(T0));
}

// Chests land on random free cells from the run's seeded random: the same run twice gives the
// same board and the same merge events.
TEST(MergeChests, TheSameRunPlacesChestsOnTheSameCells) {
    auto play = [] {
        MergeRun run;
        engine::Clock::Pin(T0);
        run.Start();
        run.manager().Buy();
        for (int i = 0; i < 4; ++i) run.manager().IncrementChestCount(60, i);
        run.manager().SpawnChests();
        run.RunFor(0.5f);
        return std::make_pair(run.Board(), run.Lines("merge"));
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.first.find('C'), std::string::npos);
}
