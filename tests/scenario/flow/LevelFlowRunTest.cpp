// Whole runs of the shipped game driven by touches: a new player's merge screen offers only Play,
// Play brings the drag-to-start prompt, the first touch starts the level; the finish counts the
// coins on the score card and the success screen's button plays level 2, which a later launch
// still plays; a break with a life left respawns, one without fails, and Retry replays the level.
#include "tests/scenario/flow/FlowRun.h"

namespace {

const char* NEXT_BUTTON = "VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton";
const char* RETRY_BUTTON = "VexloSDK/UIManager/GameCanvas/FailPanel/RetryButton";

}  // namespace

TEST_F(FlowDataDirTest, ANewPlayerPlaysLevelOneToTheFinishAndTheNextLevelIsKept) {
    {
        FlowRun run(dir);
        ASSERT_EQ(run.levels().CurrentLevelNumber(), 1);
        EXPECT_TRUE(run.Active("MergeCanvas/PlayButton"));
        EXPECT_FALSE(run.Active("MergeCanvas/Widgets"));  // no buy, no trash on the first levels
        EXPECT_FALSE(run.Active("LevelFlowCanvas/DragToStart"));

        run.FirstTouch();  // before Play: nothing starts
        EXPECT_FALSE(run.level().HasGameStarted());
        EXPECT_TRUE(run.Lines("event", "OnGameStart").empty());

        run.PressPlay();
        EXPECT_FALSE(run.Active("MergeCanvas/PlayButton"));
        EXPECT_TRUE(run.Active("LevelFlowCanvas/DragToStart"));
        EXPECT_TRUE(run.Active("LevelFlowCanvas/Onboarding_OriginalControl"));
        EXPECT_TRUE(run.level().IsReadyToStart());
        EXPECT_FALSE(run.level().HasGameStarted());
        EXPECT_TRUE(run.Active("StartArrow"));  // over the ball until the start
        EXPECT_LT(glm::distance(run.Resolve("StartArrow")->transform()->position(),
                                run.ball()->transform()->position()),
                  0.01f);

        run.FirstTouch();
        EXPECT_TRUE(run.level().HasGameStarted());
        EXPECT_EQ(run.Lines("event", "OnGameStart").size(), 1u);
        EXPECT_FALSE(run.Active("LevelFlowCanvas/DragToStart"));
        EXPECT_FALSE(run.Active("StartArrow"));
        EXPECT_FALSE(run.Active("LevelFlowCanvas/Onboarding_OriginalControl"));
        EXPECT_EQ(run.Lines("screen", "\"show\":\"GameScreen\"").size(), 1u);

        run.level().SetCoinObtainedInLevel(12);
        run.PlaceBall(run.FinishPoint());
        run.RunFor(0.5f);
        EXPECT_EQ(run.Lines("event", "OnGameEnd").size(), 1u);
        EXPECT_TRUE(run.Lines("scorecard").empty());  // the card comes a second after the end
        run.RunFor(1.f);
        const auto rows = run.Lines("scorecard");
        ASSERT_EQ(rows.size(), 1u);  // coins only: no ball level yet
        EXPECT_NE(rows[0].find(R"("title":"COINS","value":"x12","sub":"","currency":60)"), std::string::npos)
            << rows[0];
        const auto outcome = run.Lines("outcome");
        ASSERT_EQ(outcome.size(), 1u);
        EXPECT_NE(outcome[0].find(R"("result":"win","level":1,"coins":12,"reward":60)"), std::string::npos)
            << outcome[0];
        EXPECT_EQ(run.Lines("screen", "\"show\":\"GameOverSuccessScreen\"").size(), 1u);
        EXPECT_TRUE(run.Active(NEXT_BUTTON));
        EXPECT_EQ(run.levels().CurrentLevelNumber(), 2);

        run.TapUI(NEXT_BUTTON, 1.5f);
        EXPECT_EQ(run.Lines("level", R"("outcome":"built","number":2)").size(), 1u);
        EXPECT_TRUE(run.Active("MergeCanvas/PlayButton"));  // level 2 starts from the merge screen
        EXPECT_FALSE(run.level().IsGameOver());

        // Quit in the middle of level 2.
        run.PressPlay();
        run.FirstTouch();
        EXPECT_TRUE(run.level().HasGameStarted());
    }
    FlowRun again(dir);
    EXPECT_EQ(again.levels().CurrentLevelNumber(), 2);
    EXPECT_EQ(again.Lines("level", R"("outcome":"built","number":2)").size(), 1u);
}

TEST_F(FlowDataDirTest, ABreakWithALifeRespawnsAndWithoutOneFailsUntilRetry) {
    FlowRun run(dir);
    run.PressPlay();
    run.FirstTouch();
    ASSERT_EQ(run.checkpoints().lifeCount(), 0);  // a new player has none
    run.checkpoints().AddLife();                  // as one earned at a checkpoint
    auto breakBall = [&] {
        run.PlaceBall(engine::Vec3(0.f, -14.f, 10.f));  // just over the kill floor
        run.RunFor(3.f);                                // fall, fade out, respawn, fade in
    };
    breakBall();
    EXPECT_EQ(run.Lines("event", "OnPlayerKilled").size(), 1u);
    EXPECT_FALSE(run.level().IsGameOver());
    EXPECT_FALSE(run.level().IsCheckpointSpawnInProgress());
    EXPECT_TRUE(run.Lines("outcome").empty());
    EXPECT_GT(run.ball()->transform()->position().y, -10.f);  // back on the track

    EXPECT_EQ(run.checkpoints().lifeCount(), 0);
    breakBall();
    EXPECT_EQ(run.Lines("event", "OnPlayerKilled").size(), 2u);
    ASSERT_TRUE(run.level().IsGameOver());
    EXPECT_EQ(run.Lines("outcome", R"("result":"fail","level":1)").size(), 1u);
    EXPECT_EQ(run.Lines("screen", "\"show\":\"GameOverFailScreen\"").size(), 1u);
    EXPECT_TRUE(run.Active(RETRY_BUTTON));
    EXPECT_EQ(run.levels().CurrentLevelNumber(), 1);

    run.TapUI(RETRY_BUTTON, 1.5f);
    EXPECT_EQ(run.Lines("level", R"("outcome":"built","number":1)").size(), 2u);
    EXPECT_FALSE(run.level().IsGameOver());
    EXPECT_TRUE(run.Active("MergeCanvas/PlayButton"));
}
