// Purchases, merges, moves and the trash on a board of 6 cells, driven as a player drives them:
// the buy button's handler and touches through the input stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "game/framework/DBManager.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"
#include "tests/game/merge/MergeFixture.h"

namespace {

struct MergeBoardTest : ::testing::Test {
    void SetUp() override {
        run.SetLevelNumber(4);
        run.Start();
        run.manager().OnGameReady();
    }
    // Buys `n` objects; bought objects go to the first free cell.
    void Buy(int n) {
        for (int i = 0; i < n; ++i) run.manager().Buy();
    }
    MergeRun run;
};
}  // namespace

TEST_F(MergeBoardTest, FirstPurchaseStartsTheBallLevelAndTheFirstMergeRaisesIt) {
    std::vector<std::string> upgrades;
    run.manager().OnObjectUpgraded.AddListener(
        [&](engine::Template* t) { upgrades.push_back(t ? t->rootName() : "null"); });
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 0);
    EXPECT_EQ(run.canvas().cost, 100);

    Buy(1);
    EXPECT_EQ(run.Board(), "0 - - - - -");
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 1);
    EXPECT_TRUE(upgrades.empty());  // becoming 1 by a purchase is not an upgrade
    EXPECT_EQ(run.Coins(), 100000 - 100);

    Buy(1);
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);
    EXPECT_EQ(run.Board(), "1 - - - - -");
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 2);
    EXPECT_EQ(upgrades, std::vector<std::string>{"Ball1"});
    // One record left: the merged object on the target cell.
    ASSERT_EQ(run.manager().payload().positionData.size(), 1u);
    EXPECT_EQ(run.manager().payload().positionData[0].index, 0);
    EXPECT_EQ(run.manager().payload().positionData[0].itemLevel, 1);
    EXPECT_EQ(run.manager().payload().boughtAmount, 2);
    EXPECT_EQ(run.Lines("merge", "\"action\":\"merge\"").size(), 1u);
    EXPECT_EQ(run.Lines("merge", "\"action\":\"ballLevel\"").size(), 2u);
    // Ball level 2 prices the next purchase one step up.
    EXPECT_EQ(run.canvas().cost, 150);
}

TEST_F(MergeBoardTest, MergingBelowTheRecordKeepsTheBallLevel) {
    Buy(4);
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);  // level 1 at cell 0: ball level 2
    ASSERT_EQ(run.manager().GetCurrentHighestLevelNumber(), 2);
    int upgrades = 0;
    run.manager().OnObjectUpgraded.AddListener([&](engine::Template*) { ++upgrades; });
    run.Touch(DragScript(run.ScreenOf(3), run.ScreenOf(2)), 0.7f);  // another level 1
    EXPECT_EQ(run.Board(), "1 - 1 - - -");
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 2);
    EXPECT_EQ(upgrades, 0);
}

TEST_F(MergeBoardTest, ReleasesThatDoNotMergeLeaveTheBoardAsItWas) {
    Buy(2);
    run.manager().IncrementChestCount(30, 10);
    run.manager().SpawnChests();  // a chest (level 0 too) on a free cell
    const std::string before = run.Board();
    int chestCell = -1;
    for (int i = 0; i < 6; ++i)
        if (run.cell(i).IsChest()) chestCell = i;
    ASSERT_GE(chestCell, 2);
    run.RunFor(1.f);  // the chest lands

    struct Case {
        const char* what;
        engine::Vec2 from, to;
    };
    const Case cases[] = {
        {"a level-0 object on a chest: kinds differ", run.ScreenOf(0), run.ScreenOf(chestCell)},
        {"a chest on a level-0 object", run.ScreenOf(chestCell), run.ScreenOf(1)},
        {"released off the board", run.ScreenOf(0), engine::Vec2(40.f, 40.f)},
    };
    for (const Case& c : cases) {
        run.Touch(DragScript(c.from, c.to), 0.8f);
        EXPECT_EQ(run.Board(), before) << c.what;
    }
    // A quick tap on a standard object puts it back and changes nothing.
    const size_t records = run.manager().payload().positionData.size();
    run.Touch(TapScript(run.ScreenOf(0)), 0.4f);
    EXPECT_EQ(run.Board(), before);
    EXPECT_EQ(run.manager().payload().positionData.size(), records);
    EXPECT_TRUE(run.Lines("merge", "\"action\":\"merge\"").empty());
}

TEST_F(MergeBoardTest, TheHighestLevelNeverMergesWithItsTwin) {
    // Ball level 3 buys level 0; reach the top (level 3 of 4 templates) by merging up twice.
    Buy(4);
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);
    run.Touch(DragScript(run.ScreenOf(3), run.ScreenOf(2)), 0.7f);
    run.Touch(DragScript(run.ScreenOf(2), run.ScreenOf(0)), 0.7f);  // level 2
    Buy(4);
    run.Touch(DragScript(run.ScreenOf(2), run.ScreenOf(1)), 0.7f);
    run.Touch(DragScript(run.ScreenOf(4), run.ScreenOf(3)), 0.7f);
    run.Touch(DragScript(run.ScreenOf(3), run.ScreenOf(1)), 0.7f);  // a second level 2
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);  // level 3: the top
    ASSERT_EQ(run.Board(), "3 - - - - -");
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 4);
    EXPECT_TRUE(run.canvas().Saw("MaxProgress"));
    EXPECT_FALSE(run.cell(0).PlacedObject()->IsMergable());
}

TEST_F(MergeBoardTest, MovesReportSourceAndTargetAndTheTrashKeepsTheBallLevel) {
    Buy(1);
    std::vector<std::pair<int, int>> moves;
    run.area().OnObjectMoved.AddListener([&](int from, int to) { moves.emplace_back(from, to); });

    run.Touch(DragScript(run.ScreenOf(0), run.ScreenOf(4)), 0.7f);
    EXPECT_EQ(run.Board(), "- - - - 0 -");
    ASSERT_EQ(run.manager().payload().positionData.size(), 1u);
    EXPECT_EQ(run.manager().payload().positionData[0].index, 4);

    // Dropped back on its own, now empty, cell: a move with equal numbers.
    run.Touch(DragScript(run.ScreenOf(4), run.ScreenOf(4) + engine::Vec2(0.f, 1.f)), 0.7f);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 4}, {4, 4}}));
    EXPECT_EQ(run.manager().payload().positionData.size(), 1u);

    // The trash icon opens while an object is held.
    std::ostringstream hold;
    hold << "0.05 down " << run.ScreenOf(4).x << " " << run.ScreenOf(4).y << "\n0.5 up\n";
    run.Touch(hold.str(), 0.2f);
    EXPECT_TRUE(run.canvas().trashOpen);
    run.RunFor(0.5f);
    EXPECT_FALSE(run.canvas().trashOpen);

    run.Touch(DragScript(run.ScreenOf(4), run.TrashPoint()), 0.7f);
    EXPECT_EQ(run.Board(), "- - - - - -");
    EXPECT_TRUE(run.manager().payload().positionData.empty());
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 1);
}

TEST_F(MergeBoardTest, AFullBoardTurnsTheBuyButtonOffAndTakesNoCoins) {
    Buy(5);
    EXPECT_TRUE(run.canvas().buyEnabled);
    Buy(1);
    EXPECT_EQ(run.area().GetFreeSpaceCount(), 0);
    EXPECT_FALSE(run.canvas().buyEnabled);
    const int coins = run.Coins();
    Buy(1);  // a click that arrives anyway
    EXPECT_EQ(run.Coins(), coins);
    EXPECT_EQ(run.manager().payload().boughtAmount, 6);
}

TEST_F(MergeBoardTest, TheBuyButtonFollowsTheBalance) {
    run.SetCoins(99);
    EXPECT_FALSE(run.canvas().buyEnabled);
    run.manager().Buy();
    EXPECT_EQ(run.Board(), "- - - - - -");
    run.SetCoins(100);
    EXPECT_TRUE(run.canvas().buyEnabled);
}

TEST_F(MergeBoardTest, TheHintPairIsTwoEqualStandardObjects) {
    EXPECT_FALSE(run.area().GetMergablePositions().hasMergeableItem);
    Buy(1);
    run.manager().IncrementChestCount(30, 10);
    run.manager().SpawnChests();
    run.RunFor(1.f);
    EXPECT_FALSE(run.area().GetMergablePositions().hasMergeableItem);  // a chest is no twin
    Buy(1);
    const MergeArea::HelperObjectData pair = run.area().GetMergablePositions();
    EXPECT_TRUE(pair.hasMergeableItem);
    EXPECT_NEAR(glm::distance(pair.PositionOne, run.cell(0).GetItemWorldPosition()), 0.f, 1e-3f);
}

TEST(MergeScreen, LevelsOneToThreeShowOnlyPlayAndPlayStartsTheLevel) {
    MergeRun run;
    run.SetLevelNumber(3);
    run.Start();
    int plays = 0;
    run.manager().OnPlayClicked.AddListener([&](engine::Object* o) {
        EXPECT_EQ(o, nullptr);
        ++plays;
    });
    run.manager().OnGameReady();
    EXPECT_FALSE(run.area().gameObject()->activeSelf());
    EXPECT_FALSE(run.canvas().shown);
    EXPECT_EQ(run.manager().payload().onboardingIndex, 0);
    run.canvas().OnPlayClicked.Invoke();
    EXPECT_EQ(plays, 1);
}

TEST(MergeScreen, TheTutorialPointsAtBuyTwiceThenTheMergeThenPlay) {
    MergeRun run;
    run.SetLevelNumber(4);
    run.Start();
    auto hand = [&] {
        std::vector<std::string> out;
        for (const std::string& c : run.canvas().calls)
            if (c.rfind("Hand", 0) == 0) out.push_back(c);
        return out;
    };
    run.manager().OnGameReady();
    EXPECT_TRUE(run.canvas().shown);
    EXPECT_EQ(hand(), std::vector<std::string>{"HandBuy"});
    // A press of Buy is a finger down first: it stops the hand.
    run.Touch(TapScript(engine::Vec2(360.f, 1200.f)), 0.1f);
    run.canvas().OnBuyClicked.Invoke();
    EXPECT_EQ(hand(), (std::vector<std::string>{"HandBuy", "HandStop", "HandBuy"}));
    run.Touch(TapScript(engine::Vec2(360.f, 1200.f)), 0.1f);
    // Step 2 turns the idle hint on before the second object exists: the hand shows the merge
    // once the player has been idle long enough (2 s here).
    run.canvas().OnBuyClicked.Invoke();
    EXPECT_EQ(hand().back(), "HandStop");
    run.RunFor(2.1f);
    EXPECT_EQ(hand().back(), "HandDrag");
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);
    EXPECT_EQ(hand(), (std::vector<std::string>{"HandBuy", "HandStop", "HandBuy", "HandStop", "HandDrag",
                                                "HandStop", "HandPlay"}));
    EXPECT_EQ(run.manager().payload().onboardingIndex, 4);
    // The tutorial is over: later merges and purchases show no hand.
    run.canvas().OnBuyClicked.Invoke();
    EXPECT_EQ(hand().back(), "HandPlay");
}

TEST(MergeScreen, PlayHidesTheBoardAndShowBringsItBackToItsPlace) {
    MergeRun run;
    run.SetLevelNumber(5);
    run.Start();
    run.manager().OnGameReady();
    engine::GameObject* board = run.area().gameObject();
    run.RunFor(1.1f);
    const engine::Vec3 rest = board->transform()->localPosition();
    run.canvas().OnPlayClicked.Invoke();
    EXPECT_FALSE(run.area().MergeEnabled());
    run.RunFor(0.5f);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_FALSE(run.canvas().shown);
    run.manager().Show();
    run.RunFor(1.1f);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_TRUE(run.area().MergeEnabled());
    EXPECT_NEAR(glm::distance(board->transform()->localPosition(), rest), 0.f, 1e-3f);
}

TEST(MergeScreen, AfterTheGameEndsTouchesNoLongerReachTheBoard) {
    MergeRun run;
    run.SetLevelNumber(4);
    run.Start();
    run.manager().OnGameReady();
    run.manager().Buy();
    run.manager().OnGameEnd();
    run.Touch(DragScript(run.ScreenOf(0), run.ScreenOf(4)), 0.7f);
    EXPECT_EQ(run.Board(), "0 - - - - -");
}

// Past the top of the list a purchase makes the highest level, which never merges: a merge would
// ask for a template the list does not have.
TEST(MergeRules, PurchasesAtAHighBallLevelMakeTheTopLevelWhichDoesNotMerge) {
    MergeRun run;
    MergeManager::Payload p;
    p.currentHighestMergeLevel = 30;  // buys level 22 by the table; the test list stops at 3
    MergeDb().SetPayload(MergeManager::KEY_PREFIX, p);
    run.SetLevelNumber(4);
    run.Start();
    run.manager().OnGameReady();
    run.manager().Buy();
    run.manager().Buy();
    ASSERT_EQ(run.Board(), "3 3 - - - -");
    EXPECT_FALSE(run.cell(0).PlacedObject()->IsMergable());
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);
    EXPECT_EQ(run.Board(), "3 3 - - - -");
    EXPECT_EQ(run.manager().GetCurrentHighestLevelNumber(), 30);
}

// The stats screen shows the highest level's model with the board's number for it.
TEST(MergeRules, TheStatsScreenFollowsTheHighestLevel) {
    struct Case {
        int ballLevel;
        const char* shown;  // at start-up
    };
    const Case cases[] = {{0, "Stats Ball0 1 start"}, {2, "Stats Ball1 2 start"}, {4, "Stats Ball3 4 start"}};
    for (const Case& c : cases) {
        MergeRun run;
        MergeManager::Payload p;
        p.currentHighestMergeLevel = c.ballLevel;
        MergeDb().SetPayload(MergeManager::KEY_PREFIX, p);
        run.Start();
        EXPECT_TRUE(run.canvas().Saw(c.shown)) << c.ballLevel;
    }
    MergeRun run;
    run.SetLevelNumber(4);
    run.Start();
    run.manager().OnGameReady();
    run.manager().Buy();
    run.manager().Buy();
    run.Touch(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.7f);
    EXPECT_EQ(run.canvas().calls.back(), "Stats Ball1 2 merge");
}

// A tutorial step taken by showing the board alone is kept only by the next save: a reload
// before any purchase points at Buy again.
TEST(MergeScreen, TheFirstTutorialStepComesBackWhenNothingWasSaved) {
    const std::string dir = MergeTestDataDir();
    for (int pass = 0; pass < 2; ++pass) {
        MergeRun run(dir);
        run.SetLevelNumber(4);
        run.Start();
        run.manager().OnGameReady();
        EXPECT_EQ(run.canvas().calls.back(), "HandBuy") << pass;
        EXPECT_EQ(run.manager().payload().onboardingIndex, 1);
        run.CommitSave();
    }
    std::filesystem::remove_all(dir);
}
