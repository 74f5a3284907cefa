// The game root and the level flow in the shipped game scene: the aiming canvas follows the
// ball's states only once the ball was started, AI balls need a spawn point each, and the
// tap-to-shoot prompt helps up to level 9.
#include <typeindex>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/ui/Canvas.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallIdle.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallMovingOnFinishLineSpline.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {

// Looks the root up on each call rather than keeping it, so the tests get whatever instance is
// current. The cast result is dereferenced unchecked: a FlowRun must have loaded the game scene
// first, with a GameManager as the base instance.
GameManager& Root() {
    return *dynamic_cast<GameManager*>(Vexlo::Tech::BaseGameManager::Instance());
}

}  // namespace

// State changes are handed straight to the root's handler while the real ball stays where it is,
// so each row tests the handler's choice alone, without physics or timing.
TEST_F(FlowDataDirTest, TheAimingCanvasFollowsTheBallOnceItWasStarted) {
    FlowRun run(dir);
    GameManager& root = Root();
    engine::Canvas* canvas = root.InputCanvas();
    ASSERT_NE(canvas, nullptr);
    // Forced off first, because BallReadyToAim is a state that switches the canvas on after Play:
    // a handler that ignored the start would show up here.
    canvas->SetEnabled(false);
    root.OnBallStateChange(run.ball(), std::nullopt, typeid(BallReadyToAim));
    EXPECT_FALSE(canvas->enabled()) << "before Play the ball's states leave the canvas alone";

    run.PressPlay();
    ASSERT_TRUE(root.HasGameStarted());
    EXPECT_TRUE(canvas->enabled());
    // BallIdle needs both rows: false to false rules out a handler that enables the canvas for
    // unknown states, true to true one that disables it.
    const struct {
        std::type_index state;
        bool before, after;
    } rows[] = {
        {typeid(BallShoot), true, false},
        {typeid(BallReadyToAim), false, true},
        {typeid(BallKill), true, false},
        {typeid(BallSliding), false, true},
        {typeid(BallMovingOnFinishLineSpline), true, false},
        {typeid(BallAiming), false, true},
        {typeid(BallAiming), true, true},
        {typeid(BallIdle), false, false},  // other states change nothing
        {typeid(BallIdle), true, true},
    };
    for (const auto& row : rows) {
        // Set anew for each row, so no row depends on the result of the one before and the rows
        // can be reordered.
        canvas->SetEnabled(row.before);
        root.OnBallStateChange(run.ball(), std::nullopt, row.state);
        EXPECT_EQ(canvas->enabled(), row.after) << row.state.name() << " from " << row.before;
    }
}

TEST_F(FlowDataDirTest, MoreAIBallsThanSpawnPointsIsAContentError) {
    FlowRun run(dir);
    std::vector<engine::GameObject*> six;
    for (int i = 0; i < 6; ++i) six.push_back(engine::GameObject::Create("AIBall"));
    try {
        Root().SpawnAIBalls(six);
        // FAIL returns from the test, so the empty-list check below runs only after the expected
        // error was thrown.
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("m_AIBallSpawnPoints: expected a spawn point for each"),
                  std::string::npos)
            << e.what();
    }
    // No racers is a valid request, even right after a refused one, and leaves the root with no AI
    // balls.
    Root().SpawnAIBalls({});
    EXPECT_TRUE(Root().AIBalls().empty());
}

TEST_F(FlowDataDirTest, TheTapToShootPromptShowsUpToLevelNine) {
    FlowRun run(dir);
    // 9 and 10 sit on either side of the limit. The level is posted before the scene is reloaded,
    // and the assertion below makes sure the reload picked it up.
    for (const auto& [level, shown] : {std::pair{9, true}, std::pair{10, false}}) {
        run.levels().PostCurrentLevel(level);
        run.rt->scenes().LoadScene(1);
        run.RunFor(0.5f);
        ASSERT_EQ(run.level().CurrentLevelNumber(), level);
        run.level().ShowTapToShootUI();
        EXPECT_EQ(run.Active("LevelFlowCanvas/TapToShoot"), shown) << level;
        // Also called at level 10, where the prompt was not shown: hiding it then must leave it
        // hidden.
        run.level().HideTapToShootUI();
        EXPECT_FALSE(run.Active("LevelFlowCanvas/TapToShoot"));
    }
}
