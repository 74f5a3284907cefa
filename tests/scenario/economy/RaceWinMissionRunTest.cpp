// The race-win mission on the shipped race level: it counts the race manager's win, not a lost
// race, and still hears the race runner of a game scene loaded again.
#include "game/ai/AIBall.h"
#include "game/economy/RaceLevelCompleteMission.h"
#include "game/race/GameManager.h"
#include "game/race/RaceManager.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {
constexpr int MISSION_RACE_LEVEL = 7;

RaceManager& MissionRace() {
    return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<RaceManager>();
}
}  // namespace

TEST_F(FlowDataDirTest, TheRaceMissionCountsWonRacesOnly) {
    FlowRun run(dir);
    engine::GameObject* holder = engine::GameObject::Create("RaceWins");
    holder->DontDestroyOnLoad();
    auto* mission = holder->AddComponent<RaceLevelCompleteMission>();
    mission->MissionID = 900;  // none of the manager's: only the count is read here
    auto race = [&](bool win) {
        run.levels().PostCurrentLevel(MISSION_RACE_LEVEL);
        run.rt->scenes().LoadScene(1);  // a new game scene, a new race manager
        run.RunFor(0.5f);
        run.PressPlay();
        run.FirstTouch();
        if (!win) {
            AIBall* ai = dynamic_cast<GameManager*>(Vexlo::Tech::BaseGameManager::Instance())
                             ->AIBalls()[0]
                             ->GetComponentInChildren<AIBall>();
            MissionRace().AICrossFinish(*ai);
        }
        MissionRace().PlayerCrossFinish();
        run.RunFor(2.f);
    };
    race(true);
    EXPECT_EQ(mission->EventsCompletedCount(), 1);
    race(false);
    EXPECT_EQ(MissionRace().PlayerPosition(), 2);
    EXPECT_EQ(run.Lines("level", "\"fail\"").size(), 1u);
    EXPECT_EQ(mission->EventsCompletedCount(), 1);
    race(true);
    EXPECT_EQ(mission->EventsCompletedCount(), 2);
}
