// A mission finished by playing the shipped game and collected on its card: three levels won
// through the flow fill "FINISH 3 LEVELS", its Collect pays its coins and a replacement card
// takes its place, and the next launch keeps the replacement and the star.
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/MissionManager.h"
#include "game/economy/MissionRewardsController.h"
#include "tests/scenario/economy/EconomyRun.h"

namespace {

const char* TASKS_BUTTON = "VexloSDK/MissionManager/EntryCanvas/MissionsButton";
const char* CARDS = "VexloSDK/MissionManager/MissionCanvas/Card/Cards/";
constexpr int FINISH_THREE_LEVELS = 1;  // the second starting mission, paying 50

MissionManager& Missions() {
    return *Vexlo::Tech::VexloSDK::Existing()->GetManager<MissionManager>();
}
int StarsInSet() {
    return Missions().gameObject()->GetComponentInChildren<MissionRewardsController>(true)->missionsCompletedInSet();
}

}  // namespace

TEST_F(EconomyDataDirTest, ALevelMissionFinishedByPlayingIsCollectedOnItsCardAndReplaced) {
    std::vector<int> active;
    {
        EconomyRun run(dir);
        ASSERT_EQ(Missions().ActiveIds(), (std::vector<int>{0, 1, 2}));
        for (int level = 1; level <= 3; ++level) run.WinLevel();
        ASSERT_EQ(run.levels().CurrentLevelNumber(), 4);

        ASSERT_TRUE(run.Active(TASKS_BUTTON));
        run.TapUI(TASKS_BUTTON, 1.f);
        const std::string card = std::string(CARDS) + "Mission" + std::to_string(FINISH_THREE_LEVELS);
        ASSERT_TRUE(run.Active(card));
        EXPECT_EQ(run.Resolve(card + "/Bar/Percent")->GetComponent<engine::Text>()->text(), "100%");
        EXPECT_TRUE(run.Resolve(card + "/Collect")->GetComponent<engine::Button>()->interactable());
        const int coins = run.Coins();
        const engine::Vec2 collect = run.ScreenPointOf(card + "/Collect");
        run.TapAt(collect, 4.f);
        EXPECT_EQ(run.Coins(), coins + 50);
        EXPECT_EQ(run.Lines("mission", R"("op":"collect","id":1,"coins":50)").size(), 1u);
        EXPECT_EQ(StarsInSet(), 1);

        active = Missions().ActiveIds();
        ASSERT_EQ(active.size(), 3u);
        EXPECT_EQ(std::count(active.begin(), active.end(), FINISH_THREE_LEVELS), 0);
        const int replacement = active.back();
        EXPECT_GE(replacement, MissionManager::RANDOM_PICK_START);
        EXPECT_TRUE(run.Active(std::string(CARDS) + "Mission" + std::to_string(replacement)));
        EXPECT_FALSE(run.Active(card));
        run.TapAt(collect, 1.f);  // the new card's Collect, not ready: nothing more is paid
        EXPECT_EQ(run.Coins(), coins + 50);
    }
    EconomyRun again(dir);
    EXPECT_EQ(Missions().ActiveIds(), active);
    EXPECT_EQ(StarsInSet(), 1);
}
