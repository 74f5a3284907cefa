// The race standings on the shipped race level: names and flags over every racer, the computer
// balls started by the first touch only on a race, ranking by crossing order and then by how far
// along, the rows with their rewards and delays, and the win and lose panels.
#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/transitions/ScaleInTransition.h"
#include "game/ai/AIBall.h"
#include "game/ai/states/AIBallFinish.h"
#include "game/ai/states/AIBallIdle.h"
#include "game/economy/CurrencyManager.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUIElem.h"
#include "game/race/RacerNameFlag.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {
// The race tests depend on this level having three computer balls and paying 500 for first place
// and 200 for second.
constexpr int RACE_LEVEL = 7;

RaceManager& Race() {
    return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<RaceManager>();
}

// Keeps the order of the game manager's list, which the tests index by. The balls come from the
// global manager instance, so a FlowRun must be alive when this is called.
std::vector<AIBall*> Racers(FlowRun& run) {
    std::vector<AIBall*> out;
    for (const auto& rig : dynamic_cast<GameManager*>(Vexlo::Tech::BaseGameManager::Instance())->AIBalls())
        out.push_back(rig->GetComponentInChildren<AIBall>());
    (void)run;
    return out;
}

// The rows under the holder, top to bottom: position word, name, coins shown ("" when hidden).
struct Row {
    std::string position, name, coins;
    float delay;
};
// Comes back empty when the holder can't be resolved, so callers assert the size before indexing.
// Children without a RaceUIElem are skipped, which makes an index count rows and not children.
std::vector<Row> Rows(FlowRun& run) {
    std::vector<Row> rows;
    engine::GameObject* holder = run.Resolve("RaceCanvas/RacePositionUIHolder");
    for (int i = 0; holder && i < holder->transform()->childCount(); ++i) {
        auto* row = holder->transform()->GetChild(i)->gameObject()->GetComponent<RaceUIElem>();
        if (!row) continue;
        rows.push_back({row->m_PositionText->text(), row->m_NameText->text(),
                        row->m_CoinParent->activeSelf() ? row->m_CoinText->text() : "",
                        row->m_ScaleTransition->delay()});
    }
    return rows;
}

int Coins() {
    return Vexlo::Tech::VexloSDK::Existing()->GetManager<CurrencyManager>()->GetCurrencyCount(
        Vexlo::Tech::Bindings::Currency::Coin);
}

// Play comes before the touch because Play alone leaves the computer balls idle. On return the
// race is already under way.
void StartRace(FlowRun& run) {
    run.levels().PostCurrentLevel(RACE_LEVEL);
    run.rt->scenes().LoadScene(1);
    run.RunFor(0.5f);
    run.PressPlay();
    run.FirstTouch();
}
}  // namespace

TEST_F(FlowDataDirTest, RaceLevelNamesEveryRacerAndTheFirstTouchStartsTheComputers) {
    FlowRun run(dir);
    run.levels().PostCurrentLevel(RACE_LEVEL);
    run.rt->scenes().LoadScene(1);
    run.RunFor(0.5f);
    ASSERT_TRUE(Race().IsAILevel());
    const std::vector<AIBall*> racers = Racers(run);
    ASSERT_EQ(racers.size(), 3u);
    // Slot 0 is the player's, so computer ball i is matched with flag i + 1 below.
    ASSERT_EQ(Race().NameFlags().size(), 4u);  // the player's and one per computer ball
    EXPECT_EQ(Race().NameFlags()[0]->RacerName(), "PLAYER");
    for (size_t i = 0; i < racers.size(); ++i) {
        EXPECT_FALSE(racers[i]->PlayerName().empty());
        EXPECT_EQ(racers[i]->PlayerName(), Race().NameFlags()[i + 1]->RacerName());
        EXPECT_EQ(racers[i]->Flag(), Race().NameFlags()[i + 1]->FlagSprite());
    }
    EXPECT_FALSE(run.Active("RacerFlags/RacerNameFlag")) << "the player's flag waits for Play";
    run.PressPlay();
    EXPECT_TRUE(run.Active("RaceCanvas/EntryPanel"));
    EXPECT_TRUE(racers[0]->IsInState<AIBallIdle>());
    run.FirstTouch();
    EXPECT_TRUE(Race().HasAIStarted());
    ASSERT_EQ(run.Lines("race", "\"start\"").size(), 1u);
    run.RunFor(2.f);
    EXPECT_FALSE(run.Active("RaceCanvas/EntryPanel")) << "the entry panel closes on its own";
    for (AIBall* ai : racers) EXPECT_FALSE(ai->IsInState<AIBallIdle>());
}

// No level is posted here: the test needs the level a new run opens on to be an ordinary one.
TEST_F(FlowDataDirTest, FingerDownsNeverStartComputersOffARace) {
    FlowRun run(dir);
    run.PressPlay();
    run.FirstTouch();
    EXPECT_FALSE(Race().IsAILevel());
    EXPECT_FALSE(Race().HasAIStarted());
    EXPECT_FALSE(run.Active("RaceCanvas/EntryPanel"));
    EXPECT_TRUE(run.Lines("race").empty());
}

TEST_F(FlowDataDirTest, TwoComputersAheadLeaveThePlayerThirdWithNoCoins) {
    FlowRun run(dir);
    StartRace(run);
    const std::vector<AIBall*> racers = Racers(run);
    // Racer 1 crosses first and racer 0 second, so the player comes third. Racer 2 never crosses,
    // yet still gets the fourth row. If the repeated call counted, the player would come fourth.
    Race().AICrossFinish(*racers[1]);
    Race().AICrossFinish(*racers[1]);  // touching the line twice ranks once
    Race().AICrossFinish(*racers[0]);
    EXPECT_TRUE(racers[1]->IsInState<AIBallFinish>());
    Race().PlayerCrossFinish();
    EXPECT_EQ(Race().PlayerPosition(), 3);
    run.RunFor(1.5f);
    EXPECT_TRUE(run.Active("RaceCanvas/RaceLoseUIPanel"));
    EXPECT_FALSE(run.Active("RaceCanvas/RaceWinUIPanel"));
    EXPECT_EQ(dynamic_cast<engine::Text*>(
                  run.Resolve("RaceCanvas/RaceLoseUIPanel/Position")->GetComponent<engine::Text>())
                  ->text(),
              "3rd");
    const std::vector<Row> rows = Rows(run);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, racers[1]->PlayerName());
    EXPECT_EQ(rows[0].coins, "500");
    EXPECT_EQ(rows[1].coins, "200");
    EXPECT_EQ(rows[2].name, "Player");
    EXPECT_EQ(rows[2].position, "3rd");
    EXPECT_EQ(rows[2].coins, "");
    EXPECT_EQ(rows[3].position, "4th");
    EXPECT_EQ(run.Lines("level", "\"fail\"").size(), 1u);
    // The 500 on the top row belongs to a computer ball, so no race event may report it as paid.
    EXPECT_EQ(run.Lines("race", "\"paid\":500").size(), 0u);
}

TEST_F(FlowDataDirTest, PlayerFirstRanksTheRestByHowFarAlongAndIsPaidOnceItsRowShows) {
    FlowRun run(dir);
    StartRace(run);
    const std::vector<AIBall*> racers = Racers(run);
    // Racers 1 and 2 tie at 55 and racer 0 trails at 40, so behind the player the order must be 1,
    // 2, 0.
    const float zs[] = {40.f, 55.f, 55.f};
    for (size_t i = 0; i < racers.size(); ++i) {
        // Kinematic first, so that physics does not carry the ball off its set place. Body and
        // transform get the same position, so the ranking finds the same z in either one without a
        // frame in between.
        racers[i]->BallRB->SetIsKinematic(true);
        racers[i]->BallRB->SetPosition({racers[i]->transform()->position().x, 3.f, zs[i]});
        racers[i]->transform()->SetPosition({racers[i]->transform()->position().x, 3.f, zs[i]});
    }
    // Read before the player crosses, since crossing is what leads to the payment.
    const int before = Coins();
    Race().PlayerCrossFinish();
    Race().AICrossFinish(*racers[0]);  // after the player: already ranked
    // No frame runs between the crossing and this read, so the rows must be filled in within the
    // crossing call itself.
    const std::vector<Row> rows = Rows(run);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "Player");
    EXPECT_EQ(rows[1].name, racers[1]->PlayerName()) << "equal z keeps the list order";
    EXPECT_EQ(rows[2].name, racers[2]->PlayerName());
    EXPECT_EQ(rows[3].name, racers[0]->PlayerName());
    // The gaps between rows widen, 0.5 and then 0.7, so the delays are not a fixed step times the
    // row index.
    EXPECT_NEAR(rows[1].delay, 0.4f, 1e-5f);
    EXPECT_NEAR(rows[2].delay, 0.9f, 1e-5f);
    EXPECT_NEAR(rows[3].delay, 1.6f, 1e-5f);
    // Long enough to outlast the last row's delay of 1.6 and let the payment land.
    run.RunFor(4.f);
    EXPECT_TRUE(run.Active("RaceCanvas/RaceWinUIPanel"));
    EXPECT_EQ(run.Lines("level", "\"success\"").size(), 1u);
    // An exact match also catches a double payment, which would give 1000 more.
    EXPECT_EQ(Coins(), before + 500);
}

// Needs no running game, as both functions are static and the earnings are the defaults. First
// place pays 500, 750 or 1000 depending on the level, and second place two fifths of that: level
// 19 pays 300, which is two fifths of level 15's 750. Third place pays nothing.
TEST(RaceWordsTest, RewardsByLevelAndPositionWords) {
    struct Case {
        int position, level, reward;
    };
    for (const Case c : {Case{1, 9, 500}, Case{2, 9, 200}, Case{1, 15, 750}, Case{2, 19, 300},
                         Case{1, 25, 1000}, Case{2, 25, 400}, Case{3, 25, 0}})
        EXPECT_EQ(RaceManager::RaceReward(c.position, c.level, Earnings::Defaults()), c.reward) << c.position << " on " << c.level;
    EXPECT_EQ(RaceUIElem::PositionWord(2), "2nd");
    EXPECT_EQ(RaceUIElem::PositionWord(11), "11th");
    EXPECT_EQ(RaceUIElem::PositionWord(21), "21th");
}
