// Scene switching: the commit before a switch by index (and not by name), the cover held for
// 0.3 s of real time, the notifications around a load, failed switches, and the reload buttons.
#include <filesystem>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/transitions/ScreenWipe.h"
#include "game/framework/IGameController.h"
#include "game/presentation/OnButtonClickIncrementLevel.h"
#include "game/presentation/OnButtonClickLoadScene.h"
#include "game/presentation/ScreenManager.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;

namespace {
struct ScreenManagerTest : PresentationTest {
    // On disk, so that commits happen and show in the log.
    ScreenManagerTest() : PresentationTest(TestDataDir()) {}
    // This body runs before the base class destroys the runtime, so the folder's path can still be
    // read from its options.
    ~ScreenManagerTest() override { std::filesystem::remove_all(rt.options().dataDir); }
    void SetUp() override {
        PresentationTest::SetUp();
        BootFramework();
        screens = Manager<ScreenManager>();
        // Counts finished switches, which lets a test tell a completed switch from one that only
        // covered the screen.
        screens->OnAfterSwitchScene.AddListener(Callback<>(screens, [this] { ++afterSwitches; }));
    }
    // Counts lines, not matches: a line of the kind adds one if it contains the part, however
    // often it occurs there.
    size_t Count(const std::string& kind, const std::string& part) {
        size_t n = 0;
        for (const std::string& l : Lines(kind)) n += l.find(part) != std::string::npos;
        return n;
    }
    size_t Commits() { return Count("save", R"("op":"commit")"); }
    // Gives an empty string when no scene is active, so a comparison with a scene name fails
    // instead of crashing.
    std::string ActiveScene() {
        const engine::Scene* s = rt.scenes().GetActiveScene();
        return s ? s->name() : "";
    }
    ScreenManager* screens = nullptr;
    int afterSwitches = 0;
};

// A level owner that notes the completions it is told about.
struct RecordingController : engine::Component, IGameController {
    int CurrentLevelNumber() const override { return 1; }
    void SetCurrentLevelNumber(int) override {}
    int CurrencyCollectedInLevel() const override { return 0; }
    void SetCurrencyCollectedInLevel(int) override {}
    // Only records the call; the level number stays 1 whatever is completed.
    void CompleteLevel(bool success, int currency) override { completions.push_back({success, currency}); }
    ::GameConfig* GameConfig() override { return nullptr; }
    std::vector<std::pair<bool, int>> completions;
};
}  // namespace

TEST_F(ScreenManagerTest, SwitchByIndexCommitsTheSaveFirstAndByNameDoesNot) {
    screens->SwitchScene("Game");
    EXPECT_EQ(Commits(), 0u);
    // Long enough for the 0.3 s cover to end and the load to follow.
    RunFor(0.5f);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(Commits(), 0u);
    EXPECT_EQ(afterSwitches, 1);

    screens->SwitchScene(1);
    EXPECT_EQ(Commits(), 1u);  // at once, before the old scene goes
    RunFor(0.5f);
    EXPECT_EQ(afterSwitches, 2);
    // Index 1 is the Game scene too, so the switch by name and the one by index each add a line.
    EXPECT_EQ(Count("scene", R"("name":"Game")"), 2u);
}

TEST_F(ScreenManagerTest, CoverLastsThreeTenthsOfRealTimeUnderSlowMotion) {
    // At a tenth of normal speed, a 0.3 s wait in game time would take 3 s of real time, so a load
    // soon after 0.3 s can only come from the real clock.
    rt.time().timeScale = 0.1f;
    screens->SwitchScene(1);
    EXPECT_EQ(Count("screen", R"("wipe":"out")"), 1u);
    RunFor(0.28f);
    EXPECT_EQ(Count("scene", R"("name":"Game")"), 0u);
    // Brings the real time to about 0.35 s, just past the cover.
    RunFor(0.06f);
    EXPECT_EQ(Count("scene", R"("name":"Game")"), 1u);
    RunFor(0.05f);
    EXPECT_EQ(afterSwitches, 1);
    EXPECT_EQ(Count("screen", R"("wipe":"in")"), 1u);
}

TEST_F(ScreenManagerTest, SwitchToASceneNotInTheBuildListLeavesTheScreenCovered) {
    screens->SwitchScene(7);
    screens->SwitchScene("Nowhere");
    RunFor(1.f);
    EXPECT_EQ(afterSwitches, 0);
    // Both requests still start the covering wipe; the failure shows only in the missing load,
    // notification and uncovering wipe.
    EXPECT_EQ(Count("screen", R"("wipe":"out")"), 2u);
    EXPECT_EQ(Count("screen", R"("wipe":"in")"), 0u);
}

TEST_F(ScreenManagerTest, LoadButtonIgnoresClicksWithinTwoSecondsOfTheLastAccepted) {
    rt.scenes().LoadScene(1);
    auto* buttonObject = engine::GameObject::Create("RetryButton");
    buttonObject->DontDestroyOnLoad();  // so it outlives the reload it starts
    auto* button = buttonObject->AddComponent<OnButtonClickLoadScene>();
    RunFor(1.f);
    button->OnClick();  // within 2 s of the start
    EXPECT_EQ(Count("screen", "out"), 0u);
    // About 2.5 s since the start, so the next click is the first one accepted.
    RunFor(1.5f);
    button->OnClick();
    RunFor(1.f);
    button->OnClick();  // 1 s after the accepted one
    RunFor(0.5f);
    EXPECT_EQ(Count("screen", "out"), 1u);
    EXPECT_EQ(Count("haptic", "LightImpact"), 1u);
    // The button goes by build index: a switch by name would have left no commit.
    EXPECT_EQ(Commits(), 1u);
    RunFor(1.f);
    // The ignored click came only 1.5 s ago, so this also shows that ignored clicks do not restart
    // the two seconds.
    button->OnClick();  // 2.5 s after
    EXPECT_EQ(Count("screen", "out"), 2u);
}

TEST_F(ScreenManagerTest, IncrementButtonCompletesTheLevelAsWonAndReloads) {
    rt.scenes().LoadScene(1);
    auto* controllerObject = engine::GameObject::Create("Level");
    // The framework registry keeps using this controller after the reload, so it must not be
    // destroyed with the scene.
    controllerObject->DontDestroyOnLoad();
    auto* controller = controllerObject->AddComponent<RecordingController>();
    VexloSDK::Instance()->SetController(controller);
    auto* mover = engine::GameObject::Create("Mover");
    // Survives the reload so that its position can be compared afterwards.
    mover->DontDestroyOnLoad();
    engine::Tweens::MoveX(mover->transform(), 5.f, 1.f);
    // Lets the one-second tween get under way before the click.
    rt.Frame(1.f / 60);
    auto* button = engine::GameObject::Create("SkipButton")->AddComponent<OnButtonClickIncrementLevel>();
    button->OnClick();
    // Read before another frame runs. The 0.5 s that follow would carry a live tween well past
    // this value, so the exact comparison below holds only if the click stopped it.
    const float stoppedAt = mover->transform()->position().x;
    ASSERT_EQ(controller->completions.size(), 1u);
    EXPECT_EQ(controller->completions[0], std::make_pair(true, 0));
    RunFor(0.5f);
    // The first line comes from the direct load at the top of the test, the second from the
    // button.
    EXPECT_EQ(Count("scene", R"("name":"Game")"), 2u);
    EXPECT_EQ(mover->transform()->position().x, stoppedAt);  // running tweens were stopped

    // Without a level owner the button still reloads.
    VexloSDK::Instance()->SetController(nullptr);
    // The first SkipButton went away with the scene it was created in, so a new one is needed.
    engine::GameObject::Create("SkipButton")->AddComponent<OnButtonClickIncrementLevel>()->OnClick();
    RunFor(0.5f);
    EXPECT_EQ(Count("scene", R"("name":"Game")"), 3u);
}

TEST_F(ScreenManagerTest, WipeCoversTheScreenForTheLoadAndUncoversAfter) {
    engine::ScreenWipe* wipe = screens->WipeScreen();
    ASSERT_NE(wipe, nullptr);
    auto* image = wipe->GetComponent<engine::UIImage>();
    EXPECT_FALSE(wipe->isCovered());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
    screens->SwitchScene(1);
    RunFor(0.29f);  // just before the load: covered all over, touches caught
    EXPECT_TRUE(wipe->isCovered());
    EXPECT_NEAR(image->fillAmount(), 1.f, 0.05f);
    EXPECT_TRUE(image->raycastTarget());
    RunFor(0.7f);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_FALSE(wipe->isCovered());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
    // The image must let touches through again, or the invisible wipe would keep blocking the game
    // below it.
    EXPECT_FALSE(image->raycastTarget());
}
