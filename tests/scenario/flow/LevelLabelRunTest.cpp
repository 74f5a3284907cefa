// The level label names the level being played, also one chosen by hand from the level list.
#include "engine/ui/Text.h"
#include "game/levels/HCLevelConfig.h"
#include "game/presentation/LevelNumberUI.h"
#include "tests/scenario/flow/FlowRun.h"

TEST_F(FlowDataDirTest, ALevelChosenByHandShowsItsPlaceInTheList) {
    FlowRun run(dir);
    for (const char* file : {"levels/Level3", "levels/Level3.json", "levels/Level5"}) {
        run.levels().SetOverrideLevelConfig(run.rt->assets().Load<HCLevelConfig>(file), false);
        run.rt->scenes().LoadScene(1);
        run.RunFor(0.5f);
        run.PressPlay();
        ASSERT_NE(run.rt->FindObjectOfType<Vexlo::Tech::LevelNumberUI>(), nullptr);
        std::string shown;
        for (engine::Text* t : run.rt->FindObjectsOfType<engine::Text>())
            if (t->text().rfind("Level ", 0) == 0) shown = t->text();
        EXPECT_EQ(shown, std::string("Level ") + (std::string(file).find('3') != std::string::npos ? "3" : "5"))
            << file;
    }
}
