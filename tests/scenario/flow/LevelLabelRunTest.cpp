// The level label names the level being played, also one chosen by hand from the level list.
#include "engine/ui/Text.h"
#include "game/levels/HCLevelConfig.h"
#include "game/presentation/LevelNumberUI.h"
#include "tests/scenario/flow/FlowRun.h"

TEST_F(FlowDataDirTest, ALevelChosenByHandShowsItsPlaceInTheList) {
    FlowRun run(dir);
    // A file the list holds more than once shows its first place.
    const std::pair<const char*, const char*> cases[] = {
        {"levels/teach/Gap", "Level 3"}, {"levels/teach/Gap.json", "Level 3"}, {"levels/Level3", "Level 32"}};
    for (const auto& [file, label] : cases) {
        run.levels().SetOverrideLevelConfig(run.rt->assets().Load<HCLevelConfig>(file), false);
        run.rt->scenes().LoadScene(1);
        run.RunFor(0.5f);
        run.PressPlay();
        ASSERT_NE(run.rt->FindObjectOfType<Vexlo::Tech::LevelNumberUI>(), nullptr);
        std::string shown;
        for (engine::Text* t : run.rt->FindObjectsOfType<engine::Text>())
            if (t->text().rfind("Level ", 0) == 0) shown = t->text();
        EXPECT_EQ(shown, label) << file;
    }
}
