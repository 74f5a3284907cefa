// The level flow: a break with a life left fades to a respawn, without one (or on an AI race)
// the level fails, a bonus level's break counts as its end, the win sums the reward and its
// burst pays it; kills and wins after the end are ignored.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;

namespace {

// Tests the level flow in two ways. The fixture tests play a level through RaceRun, raise a kill
// or win event, move time on in steps, and check the flags, attempts, session data and screens
// after each step. The reward tests need no scene: they call LevelManager's static functions with
// plain inputs and the default earnings. In the levels used here, 1 is a normal one, 2 an AI race
// and 3 a bonus level, and that kind decides what a break leads to.
struct LevelFlowTest : ::testing::Test {
    float Fade() {
        return run.rt.Find("UI")
            ->transform()
            ->Find("Fade")
            ->gameObject()
            ->GetComponent<engine::CanvasGroup>()
            ->alpha();
    }
    // Relies on Find returning null for a screen that is not on show.
    bool Shown(const char* screen) { return run.rt.Find(screen) != nullptr; }
    int Attempts() { return run.levels().AttemptNumber(); }
    RaceRun run;
};

}  // namespace

TEST_F(LevelFlowTest, ABreakWithALifeFadesOutAndBackWithoutEndingTheLevel) {
    run.PlayLevel(1);
    run.checkpoints().AddLife();
    const int attempts = Attempts();
    run.Trigger(Bindings::Events::OnPlayerKilled);
    EXPECT_TRUE(run.level().IsCheckpointSpawnInProgress());
    EXPECT_EQ(Attempts(), attempts + 1);  // every break counts as a failed attempt
    // Half of the 0.5 s fade-out: alpha should be near the middle, and the wide band leaves room
    // for easing.
    run.RunFor(0.25f);
    EXPECT_GT(Fade(), 0.2f);
    EXPECT_LT(Fade(), 0.8f);
    // 0.55 s in total, just past the end of the fade-out.
    run.RunFor(0.3f);
    EXPECT_FLOAT_EQ(Fade(), 1.f);
    run.RunFor(0.1f);  // held black
    EXPECT_FLOAT_EQ(Fade(), 1.f);
    // 1.3 s in total: the hold and the fade back in must both be over, and only then is the
    // respawn flag cleared.
    run.RunFor(0.65f);
    EXPECT_FLOAT_EQ(Fade(), 0.f);
    EXPECT_FALSE(run.level().IsCheckpointSpawnInProgress());
    EXPECT_FALSE(run.level().IsGameOver());
    EXPECT_FALSE(Shown("Fail"));
}

TEST_F(LevelFlowTest, ABreakWithoutALifeOrOnAnAIRaceFails) {
    for (int level : {1, 2}) {
        run.PlayLevel(level);
        if (level == 2) run.checkpoints().AddLife();  // lives do not matter on a race
        // Records a point first, so that the missing session data checked below shows that the
        // fail cleared it and not that it was never stored.
        run.checkpoints().ReachedCheckpoint(CheckpointManager::PLAYER_BALL_KEY,
                                            run.checkpoints().checkPoints()[0].Get());
        run.Trigger(Bindings::Events::OnPlayerKilled);
        EXPECT_TRUE(run.level().IsGameOver()) << level;
        EXPECT_FALSE(run.level().IsCheckpointSpawnInProgress());
        EXPECT_FALSE(run.session().GetDataFromSession<CheckpointData>(CheckpointManager::GetKey()));
        // The level is over at once, but the fail screen opens only between 0.4 s and 0.6 s later.
        run.RunFor(0.4f);
        EXPECT_FALSE(Shown("Fail"));
        run.RunFor(0.2f);
        EXPECT_TRUE(Shown("Fail")) << level;
        const int attempts = Attempts();
        run.Trigger(Bindings::Events::OnPlayerKilled);  // after the end: ignored
        // A win that got through here would move the current level on, which the level check below
        // would notice.
        run.Trigger(Bindings::Events::OnGameEnd);
        EXPECT_EQ(Attempts(), attempts);
        EXPECT_EQ(run.levels().CurrentLevelNumber(), level);
    }
}

TEST_F(LevelFlowTest, TheWinCompletesTheLevelAndItsBurstPaysTheReward) {
    run.PlayLevel(1);
    // A known balance, so that the end value can be exact: 100 + 60 = 160.
    run.currency().SetCurrencyCount(Bindings::Currency::Coin, 100);
    run.level().SetCoinObtainedInLevel(12);
    // Gives the win a stored point to clear.
    run.checkpoints().ReachedCheckpoint(CheckpointManager::PLAYER_BALL_KEY,
                                        run.checkpoints().checkPoints()[0].Get());
    run.Trigger(Bindings::Events::OnGameEnd);
    EXPECT_TRUE(run.level().IsGameOver());
    EXPECT_EQ(run.levels().CurrentLevelNumber(), 2);
    EXPECT_FALSE(run.session().GetDataFromSession<CheckpointData>(CheckpointManager::GetKey()));
    run.Trigger(Bindings::Events::OnGameEnd);  // a second win: ignored
    EXPECT_EQ(run.levels().CurrentLevelNumber(), 2);
    // The success screen is due between 0.9 s and 1.1 s after the win, later than the fail screen
    // after a break.
    run.RunFor(0.9f);
    EXPECT_FALSE(Shown("Success"));
    run.RunFor(0.2f);
    EXPECT_TRUE(Shown("Success"));
    EXPECT_EQ(run.level().TotalReward(), 60);  // 12 coins x 5, ball level 0
    run.RunFor(3.f);
    EXPECT_EQ(run.currency().GetCurrencyCount(Bindings::Currency::Coin), 160);
    // One reward line, although the win event was raised twice.
    EXPECT_EQ(run.Lines("reward").size(), 1u);
}

TEST_F(LevelFlowTest, ABreakOnABonusLevelEndsItAsAWin) {
    run.PlayLevel(3);
    // No life is given and no win event is raised: the break alone must complete level 3, move on
    // to level 4 and open the success screen.
    run.Trigger(Bindings::Events::OnPlayerKilled);
    EXPECT_TRUE(run.level().IsGameOver());
    EXPECT_EQ(run.levels().CurrentLevelNumber(), 4);
    run.RunFor(1.1f);
    EXPECT_TRUE(Shown("Success"));
    EXPECT_FALSE(Shown("Fail"));
}

// The rows sit on both sides of the steps. The normal multiple grows by 0.25 every five levels (4
// gives 1, 5 gives 1.25) and the race one by 0.5 every ten (9 gives 1, 10 gives 1.5). The practice
// one is still 1 at level 10, becomes 1.66 at 11 and has reached 2.32 at 20.
TEST(LevelRewardTest, MultiplesByLevelNumber) {
    const struct {
        int level;
        float normal, race, practice;
    } rows[] = {{1, 1.f, 1.f, 1.f},       {4, 1.f, 1.f, 1.f},    {5, 1.25f, 1.f, 1.f},
                {9, 1.25f, 1.f, 1.f},     {10, 1.5f, 1.5f, 1.f}, {11, 1.5f, 1.5f, 1.66f},
                {19, 1.75f, 1.5f, 1.66f}, {20, 2.f, 2.f, 2.32f}, {29, 2.25f, 2.f, 2.32f}};
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(LevelManager::CurrencyMultipleNormalLevels(r.level, Earnings::Defaults()), r.normal) << r.level;
        EXPECT_FLOAT_EQ(LevelManager::CurrencyMultipleForRaceLevels(r.level, Earnings::Defaults()), r.race) << r.level;
        EXPECT_FLOAT_EQ(LevelManager::CurrencyMultipleForPractiveLevels(r.level, Earnings::Defaults()), r.practice) << r.level;
    }
}

TEST(LevelRewardTest, TheRewardSumsCoinsGoalsBallLevelAndRocketCoins) {
    using In = LevelManager::RewardInputs;
    // The inputs are, in order: level number, coins, whether it is a practice level, goals hit,
    // rocket coins and ball level. The fractions are dropped, not rounded: 1.25 x 15 = 18.75 pays
    // 18.
    const struct {
        In in;
        int total;
    } rows[] = {
        {{1, 12, false, 0, 0, 1}, 66},  // 60 + trunc(0.1 x 60)
        {{1, 12, false, 0, 0, 0}, 60},  // before the first merge
        {{5, 3, false, 0, 0, 0}, 18},   // trunc(1.25 x 15)
        {{10, 4, false, 0, 0, 2}, 36},  // trunc(1.5 x 20) = 30, ball level 2 adds trunc(0.2 x 30)
        {{1, 2, true, 3, 0, 0}, 160},   // practice goals: 3 x 50 at 1.0, coins 10
        {{1, 0, false, 0, 7, 3}, 35},   // rocket coins are outside the ball-level bonus
    };
    for (const auto& r : rows) EXPECT_EQ(LevelManager::TotalRewardFor(r.in, Earnings::Defaults()), r.total) << r.in.LevelNumber;
}

// The score card's rows, in order, as "title|value|sub|currency".
TEST(LevelRewardTest, TheScoreCardShowsARowPerTermThatApplies) {
    using In = LevelManager::RewardInputs;
    // Coins and goals use different multiples. In the level 11 case, 4 coins give 4 x 5 x 1.5 = 30
    // and 2 goals give 2 x 50 x 1.66 = 166; ball level 2 then adds trunc(0.2 x 196) = 39. Rocket
    // coins follow the normal multiple: 7 x 5 x 1.25 = 43.75, shown as 43.
    const struct {
        In in;
        std::vector<std::string> rows;
    } cases[] = {
        {{1, 12, false, 0, 0, 1}, {"COINS|x12||60"}},  // ball level 1 has no row
        {{1, 12, false, 0, 0, 3}, {"COINS|x12||60", "BALL LEVEL|LVL 3|+30%|18"}},
        {{11, 4, true, 2, 0, 2}, {"COINS|x4||30", "OBJECTIVES|x2||166", "BALL LEVEL|LVL 2|+20%|39"}},
        {{5, 0, false, 0, 7, 0}, {"COINS|x0||0", "SPACE VISIT|x7||43"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rows;
        int sum = 0;
        for (const Scoreboard::Config& r : LevelManager::ScoreCardRows(c.in, Earnings::Defaults())) {
            rows.push_back(r.Title + "|" + r.Value + "|" + r.SubValue + "|" +
                           std::to_string(r.CurrencyValue));
            sum += r.CurrencyValue;
        }
        EXPECT_EQ(rows, c.rows) << c.in.LevelNumber;
        // Ball level 1 still adds its 10 % to the reward, without a row of its own.
        if (c.in.BallLevel != 1) {
            // Ties the card to the payout: the rows the player sees must add up to the amount that
            // is paid.
            EXPECT_EQ(sum, LevelManager::TotalRewardFor(c.in, Earnings::Defaults())) << c.in.LevelNumber;
        }
    }
}

TEST_F(LevelFlowTest, RefreshIsBlockedDuringARespawnAndRestartEndsTheLevel) {
    run.PlayLevel(1);
    run.checkpoints().AddLife();
    // The second life makes sure one is left for the later refresh, even if the first respawn
    // spends one.
    run.checkpoints().AddLife();
    run.Trigger(Bindings::Events::OnPlayerKilled);
    const int attempts = Attempts();
    run.level().ForceRefresh();  // a respawn is running: ignored
    EXPECT_EQ(Attempts(), attempts);
    // The full length of the fade out, hold and fade in; a refresh before that would be ignored
    // again.
    run.RunFor(1.3f);
    ASSERT_FALSE(run.level().IsCheckpointSpawnInProgress());
    run.level().ForceRefresh();  // with a life left: another respawn
    EXPECT_EQ(Attempts(), attempts + 1);
    EXPECT_TRUE(run.level().IsCheckpointSpawnInProgress());
    EXPECT_FALSE(run.level().IsGameOver());

    run.checkpoints().ReachedCheckpoint(CheckpointManager::PLAYER_BALL_KEY,
                                        run.checkpoints().checkPoints()[1].Get());
    run.level().ForceRestart();
    EXPECT_TRUE(run.level().IsGameOver());
    // One attempt for the refresh that was accepted and one for the restart; the ignored calls add
    // none.
    EXPECT_EQ(Attempts(), attempts + 2);
    EXPECT_FALSE(run.session().GetDataFromSession<CheckpointData>(CheckpointManager::GetKey()));
    run.level().ForceRestart();  // after the end: ignored
    run.level().ForceRefresh();
    EXPECT_EQ(Attempts(), attempts + 2);
    const auto outcomes = run.Lines("outcome");
    // The two respawns write no outcome line, so the restart's is the only one.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0].find(R"("result":"restart","level":1)"), std::string::npos) << outcomes[0];
}

TEST_F(LevelFlowTest, TheRefreshButtonShowsAfterARespawnAndHidesForTheBonus) {
    run.PlayLevel(1);
    // Raised directly, without a break, to test only how the button reacts to the event.
    run.Trigger(Bindings::Events::OnPlayerSpawnedAtCheckpoint);
    EXPECT_TRUE(Shown("Refresh"));
    run.Trigger(Bindings::Events::OnBonusStart);
    EXPECT_FALSE(Shown("Refresh"));
}
