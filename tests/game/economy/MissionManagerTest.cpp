// Missions: what each kind counts, the cards, collecting (paid once, replaced, a star), the
// bumper every five stars, and the counts across runs and hostile saves.
#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/IMission.h"
#include "game/economy/MissionManager.h"
#include "game/economy/MissionRewardsController.h"
#include "game/economy/MissionUIElem.h"
#include "game/economy/RewardBoxStar.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/race/RaceRun.h"

using Vexlo::Tech::Bindings;
using Currency = Bindings::Currency;

namespace {

// The test missions: 0 gain 500 coins, 1 finish 2 levels, 2 play 1 minute (the starting list);
// 3 levels, 4 win a race, 5 and 6 levels (the pool replacements come from).
enum { COINS = 0, LEVELS = 1, MINUTES = 2 };

// A race run on the economy scenes with access to the missions, their cards and the star row.
// Mission dereferences the live mission, so it may be used only with an id that is active at that
// moment.
struct MissionRun : RaceRun {
    explicit MissionRun(const std::string& dir = "") : RaceRun(dir, "economy/scenes.json") {}
    MissionManager& missions() const { return *sdk().GetManager<MissionManager>(); }
    IMission& Mission(int id) const { return *missions().LiveMission(id); }
    MissionRewardsController& stars() const {
        return *missions().gameObject()->GetComponentInChildren<MissionRewardsController>(true);
    }
    // Matches by the assigned mission and not by position, because a replacement can take over a
    // slot. Empty slots are skipped, and an id without a card gives null.
    MissionUIElem* Card(int id) const {
        for (const auto& card : missions().cards())
            if (card && card->AssignedMissionID == id) return card.Get();
        return nullptr;
    }
    int Coins() const { return currency().GetCurrencyCount(Currency::Coin); }
    // Finishes mission `id` (a level mission) by raising OnGameEnd enough times.
    void FinishLevels(int times) {
        // Raises the event directly instead of playing levels, so level missions advance without a
        // race having to be won or timed.
        for (int i = 0; i < times; ++i) Trigger(Bindings::Events::OnGameEnd);
    }
    // The panel is opened first so that the card is there to click; Card is not checked, so the id
    // must have one. The 4 s let the collection run to its end before the panel closes, otherwise
    // the payout and the replacement could still be pending.
    void CollectReady(int id) {
        missions().OpenMissionsUIPanel();
        Card(id)->m_CollectButton->Click();
        RunFor(4.f);
        missions().CloseMissionsUIPanel();
    }
};

using MissionSaveTest = RaceDataDirTest;

}  // namespace

TEST(MissionTest, ACoinMissionCountsOnlyRisesAboveWhatItCountedBefore) {
    MissionRun run;
    run.currency().SetCurrencyCount(Currency::Coin, 100);
    run.rt.Frame(1.f / 60);
    IMission& coins = run.Mission(COINS);
    // Taken after the opening 100 coins, so the checks below measure differences and do not depend
    // on how those first coins were counted.
    const int before = coins.EventsCompletedCount();
    // The balance goes from 100 to 130, and 130 becomes the highest balance counted so far.
    for (int i = 0; i < 3; ++i) run.currency().IncrementCurrencyCountBy(Currency::Coin, 10);
    EXPECT_EQ(coins.EventsCompletedCount() - before, 30);
    // Down to 80 and back up to 100 stays below 130, so nothing is counted: spending coins and
    // earning them again cannot advance the mission twice.
    run.currency().ReduceCurrencyCountBy(Currency::Coin, 50);
    run.currency().IncrementCurrencyCountBy(Currency::Coin, 20);
    EXPECT_EQ(coins.EventsCompletedCount() - before, 30);
    run.currency().IncrementCurrencyCountBy(Currency::Coin, 45);  // 145: 15 above the counted 130
    EXPECT_EQ(coins.EventsCompletedCount() - before, 45);
    // The balance would carry the count past 545, but it is held at the goal, and reaching the
    // goal makes the mission ready in the same call.
    run.currency().IncrementCurrencyCountBy(Currency::Coin, 500);
    EXPECT_EQ(coins.EventsCompletedCount(), 500);  // stops at its goal
    EXPECT_EQ(coins.CurrentMissionState, MissionState::ReadyForCollection);
}

TEST(MissionTest, AMissionFinishedWhileThePanelWasClosedShowsFullAndCollectable) {
    MissionRun run;
    // Three level ends against a goal of two: the card must show 100% and a full slider, not 150%.
    run.FinishLevels(3);
    run.missions().OpenMissionsUIPanel();
    MissionUIElem* card = run.Card(LEVELS);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->PercentCompleteText->text(), "100%");
    EXPECT_FLOAT_EQ(card->ProgressSlider->normalizedValue(), 1.f);
    EXPECT_TRUE(card->m_CollectButton->interactable());
    EXPECT_EQ(run.Mission(LEVELS).CurrentMissionState, MissionState::ReadyForCollection);
    // The coin mission is unfinished, so its button stays off. Readiness is decided per card and
    // not for the panel as a whole.
    EXPECT_FALSE(run.Card(COINS)->m_CollectButton->interactable());
}

TEST(MissionTest, CollectingPaysOnceScoresAStarAndBringsAReplacement) {
    MissionRun run;
    run.FinishLevels(2);
    run.missions().OpenMissionsUIPanel();
    const int coins = run.Coins();
    run.Card(LEVELS)->m_CollectButton->Click();
    // This goes to the manager directly and so passes by the button. Refusing a second collection
    // must therefore be the manager's own rule and not just the effect of a disabled button.
    run.missions().OnCollectButtonPressed(LEVELS);  // a second press while it runs: ignored
    run.RunFor(4.f);
    EXPECT_EQ(run.Coins(), coins + 10);  // the test mission pays 10
    EXPECT_EQ(run.stars().missionsCompletedInSet(), 1);
    EXPECT_TRUE(run.stars().boxAt(0)->lit());
    const std::vector<int> active = run.missions().ActiveIds();
    // Stops the test here if the list is short, since back() on an empty vector is undefined.
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(std::count(active.begin(), active.end(), LEVELS), 0);
    // The replacement is appended at the end, and its id must lie in the pool, which begins after
    // the starting missions.
    EXPECT_GE(active.back(), MissionManager::RANDOM_PICK_START);
    EXPECT_EQ(run.missions().LiveMission(active.back())->CurrentMissionState, MissionState::Active);
    const auto lines = run.Lines("mission");
    // Two collect requests were made, so the count of exactly one shows that the ignored press
    // left no second payout in the log either.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find(R"("op":"collect","id":1,"coins":10)") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(run.missions().cards().size(), 3u);  // the new card took the old one's place
}

TEST(MissionTest, TheFifthStarPaysTheBumperAndEmptiesTheRow) {
    MissionRun run;
    int coinsBefore = 0;
    for (int i = 0; i < 5; ++i) {
        // Noted just before the fifth collection, so the sum checked after the loop covers that
        // mission's 10 coins and the bumper but none of the earlier payouts.
        if (i == 4) coinsBefore = run.Coins();
        // The level missions of the pool keep coming: finish whichever is active and collect it.
        run.FinishLevels(2);
        int ready = -1;
        // The coin and minute missions are left out because their counts move with payouts and
        // running time, not with the level ends raised above. If several others are complete, the
        // last in the list is collected.
        for (int id : run.missions().ActiveIds())
            if (id != COINS && id != MINUTES && run.missions().LiveMission(id)->IsComplete()) ready = id;
        // Without a ready mission the next call would dereference a missing card; the message says
        // which of the five rounds got stuck.
        ASSERT_NE(ready, -1) << "collection " << i;
        run.CollectReady(ready);
    }
    run.missions().OpenMissionsUIPanel();
    EXPECT_EQ(run.Coins(), coinsBefore + 10 + run.stars().m_BumperReward);
    // The fifth star does not stay at five: the row is back at zero and its last box is dark
    // again, ready for the next set.
    EXPECT_EQ(run.stars().missionsCompletedInSet(), 0);
    EXPECT_FALSE(run.stars().boxAt(4)->lit());
    const auto lines = run.Lines("mission");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(R"("op":"bumper")") != std::string::npos; }),
              1);
}

TEST(MissionTest, ReplacementsComeFromThePoolOnly) {
    // The draw indexes the pool of ids from 3 up that are not active. With 0, 2 and 4 active the
    // pool is 3, 5, 6, so draw 1 gives 5. With 3 to 6 all active it is empty and the answer is -1,
    // even though 0 to 2 are free: starting missions do not come back.
    const struct {
        std::vector<int> active;
        int templates, draw, expected;
    } rows[] = {
        {{0, 1, 2}, 7, 0, 3}, {{0, 1, 2}, 7, 3, 6}, {{0, 2, 4}, 7, 1, 5},
        {{3, 4, 5}, 7, 0, 6}, {{3, 4, 5, 6}, 7, 0, -1},
    };
    for (const auto& r : rows) EXPECT_EQ(MissionManager::PickReplacement(r.active, r.templates, r.draw), r.expected);
    // With 0, 1 and 4 active, the ids 3, 5 and 6 remain. The size follows the same rule as the
    // pick, so a draw below it lands on an entry.
    EXPECT_EQ(MissionManager::ReplacementPoolSize({0, 1, 4}, 7), 3);
}

TEST(MissionTest, TheTimeMissionCountsSecondsTowardsItsMinutes) {
    MissionRun run;
    IMission& time = run.Mission(MINUTES);
    // The mission is given in minutes but counts in seconds, so one minute is a goal of 60.
    EXPECT_EQ(time.Goal(), 60);
    run.RunFor(10.f);
    // The count may trail the 10 s by up to two, but it must not run ahead of them.
    EXPECT_GE(time.EventsCompletedCount(), 8);
    EXPECT_LE(time.EventsCompletedCount(), 10);
}

TEST_F(MissionSaveTest, CountsSurviveARestartAndForeignRecordsAreDropped) {
    {
        MissionRun run(dir);
        // One of two level ends leaves the mission unfinished, so the next run has a partial count
        // to restore.
        run.FinishLevels(1);
        run.db().CommitDB();
    }
    {
        MissionRun run(dir);
        EXPECT_EQ(run.Mission(LEVELS).EventsCompletedCount(), 1);
    }
    // Record 1 is good, 42 names no mission the test has, and 4 is a known mission with a negative
    // count.
    std::ofstream(dir + "/gameData.json") << R"({"MissionDB": {"ActiveMissionConfigs": {
        "1": {"EventsCompleted": 1}, "42": {"EventsCompleted": 3}, "4": {"EventsCompleted": -7}}}})";
    MissionRun run(dir);
    // Missions 0 and 2 are not filled back in: the loaded list is what the save held, minus the
    // record that was dropped.
    EXPECT_EQ(run.missions().ActiveIds(), (std::vector<int>{1, 4}));
    EXPECT_EQ(run.Mission(LEVELS).EventsCompletedCount(), 1);
    // A bad count costs only the count: mission 4 stays active and starts again from 0.
    EXPECT_EQ(run.Mission(4).EventsCompletedCount(), 0);
}
