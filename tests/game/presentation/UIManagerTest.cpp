// Screen switching on the game's own canvas: exactly the objects of the shown screen are on, a
// screen nobody lists changes nothing, delayed screens wait in game time, scenes and level loads
// re-show their opening screen, and the screen buttons work through touches.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/transitions/ScreenWipe.h"
#include "game/framework/EventManager.h"
#include "game/presentation/GameStartPanelUI.h"
#include "game/presentation/IUIObject.h"
#include "game/presentation/LevelNumberUI.h"
#include "game/presentation/ScreenManager.h"
#include "game/presentation/SuccessMessageUI.h"
#include "game/presentation/UIManager.h"
#include "tests/game/presentation/FixedLevelController.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;
using Screen = Bindings::GameCanvasScreenTypes;

namespace {
struct UIManagerTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        BootFramework();
        ui = Manager<UIManager>();
        // The registry must be booted first, since the controller is handed to its instance. Tests
        // change the controller's level to choose what level-dependent objects show.
        controller = engine::GameObject::Create("LevelOwner")->AddComponent<FixedLevelController>();
        VexloSDK::Instance()->SetController(controller);
    }
    // Names of the managed objects that are switched on.
    std::vector<std::string> Shown() {
        // Names come out in the manager's own object order, not in the order they were switched
        // on, so expected lists must follow that order. References whose object is gone are
        // skipped.
        std::vector<std::string> out;
        for (const auto& ref : ui->UIObjects())
            if (IUIObject* o = ref.Get(); o && o->IsShown()) out.push_back(o->gameObject()->name);
        return out;
    }
    // Takes a path below GameCanvas. The object has to exist, because the lookup result is used
    // without a check.
    engine::GameObject* Find(const std::string& path) {
        return ui->transform()->Find("GameCanvas/" + path)->gameObject();
    }
    // The object at the path must itself carry the Text component; a label inside a button or
    // panel needs its full path.
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text(); }
    UIManager* ui = nullptr;
    FixedLevelController* controller = nullptr;
};
}  // namespace

TEST_F(UIManagerTest, EachScreenShowsExactlyItsOwnObjects) {
    EXPECT_TRUE(Shown().empty()) << "everything starts hidden";
    // Row order matters: each switch starts from the screen of the row before, so a row also
    // proves that the previous screen's objects went off. StartScreen comes again at the end to
    // check the way back from the practice screen, which has the most objects.
    const std::vector<std::pair<Screen, std::vector<std::string>>> table = {
        {Screen::StartScreen, {"LevelNumber"}},
        {Screen::GameScreen, {"LevelNumber", "RestartButton", "RefreshButton"}},
        {Screen::GameOverSuccessScreen, {"SuccessPanel", "Cheer", "Reward"}},
        {Screen::GameOverFailScreen, {"FailPanel"}},
        {Screen::GameOverSuccessPractice, {"PracticeSuccessPanel", "Cheer", "Goals", "Reward"}},
        {Screen::StartScreen, {"LevelNumber"}},
    };
    for (const auto& [screen, expected] : table) {
        ui->ShowCanvasScreen(screen);
        EXPECT_EQ(ui->CurrentScreenType(), screen);
        EXPECT_EQ(Shown(), expected) << *engine::EnumName(screen);
    }
    const auto lines = Lines("screen");
    // Each switch logs exactly one line, so line index and row index agree: lines[3] belongs to
    // the fourth row, GameOverFailScreen.
    ASSERT_EQ(lines.size(), table.size());
    EXPECT_NE(lines[3].find(R"("show":"GameOverFailScreen")"), std::string::npos);
}

TEST_F(UIManagerTest, ObjectOnBothScreensStaysOnAndAnUnlistedScreenChangesNothing) {
    ui->ShowCanvasScreen(Screen::StartScreen);
    engine::GameObject* label = Find("LevelNumber");
    // Changed after the label was filled for the start screen, so "Level 4" can only appear if the
    // next switch fills it again.
    controller->level = 4;
    ui->ShowCanvasScreen(Screen::GameScreen);
    EXPECT_TRUE(label->activeSelf());
    // Hidden and shown again in the same switch: it re-reads the level number.
    EXPECT_EQ(TextOf("LevelNumber/Label"), "Level 4");

    // A manager whose objects list only the start screen: showing another screen keeps it.
    engine::GameObject* root = Build(R"({"name": "OtherUI", "components": [
        {"type": "UIManager", "m_CanvasParent": "Canvas"}],
      "children": [{"name": "Canvas", "children": [
        {"name": "Only", "components": [{"type": "SimpleUI", "m_ApplicableCanvasScreens": ["StartScreen"]}]}]}]})");
    auto* other = root->GetComponent<UIManager>();
    // This second manager comes from inline JSON and not from the booted registry, so the test
    // initialises it itself.
    other->Init();
    other->ShowCanvasScreen(Screen::StartScreen);
    // No object lists the fail screen, so the request is dropped whole: the current type stays
    // StartScreen and its object stays on.
    other->ShowCanvasScreen(Screen::GameOverFailScreen);
    EXPECT_EQ(other->CurrentScreenType(), Screen::StartScreen);
    EXPECT_TRUE(root->transform()->Find("Canvas/Only")->gameObject()->activeSelf());
    other->HideCanvasScreen(Screen::StartScreen);
    EXPECT_FALSE(root->transform()->Find("Canvas/Only")->gameObject()->activeSelf());
    // Hiding switches the objects off but leaves the current screen type as it was, so the type
    // alone does not tell whether anything is visible.
    EXPECT_EQ(other->CurrentScreenType(), Screen::StartScreen);
}

TEST_F(UIManagerTest, DelayedScreenWaitsInGameTimeSoSlowMotionStretchesIt) {
    rt.time().timeScale = 0.5f;
    ui->ShowCanvasScreenAfter(Screen::GameOverFailScreen, 0.5f);
    RunFor(0.9f);  // 0.45 s of game time
    EXPECT_TRUE(Shown().empty());
    // Real time is now 1.1 s, which at half speed is 0.55 s of game time and past the 0.5 s delay.
    RunFor(0.2f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"FailPanel"});
}

TEST_F(UIManagerTest, GameSceneOpensOnTheStartScreenAfterEverySwitchAndLevelLoad) {
    Manager<ScreenManager>()->SwitchScene(1);
    RunFor(0.5f);
    EXPECT_EQ(ui->CurrentScreenType(), Screen::StartScreen);
    EXPECT_EQ(Shown(), std::vector<std::string>{"LevelNumber"});
    // Moves off the start screen first; otherwise the check after the event would pass even if the
    // event did nothing.
    ui->ShowCanvasScreen(Screen::GameOverSuccessScreen);
    // The listeners run inside this call: the screen is checked right after it, with no frame in
    // between.
    Manager<EventManager>()->TriggerEvent(Bindings::Events::OnLevelLoaded);
    EXPECT_EQ(ui->CurrentScreenType(), Screen::StartScreen);
    ui->ShowCanvasScreen(Screen::GameOverFailScreen);
    Manager<ScreenManager>()->SwitchScene(1);
    RunFor(0.5f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"LevelNumber"});
    // The boot scene has no entry: switching there keeps the screen.
    ui->ShowCanvasScreen(Screen::GameScreen);
    Manager<ScreenManager>()->SwitchScene(0);
    // Long enough for the 0.3 s cover and the load, but short of the one-second splash, after
    // which the boot scene opens the game scene and the start screen would return.
    RunFor(0.5f);
    EXPECT_EQ(ui->CurrentScreenType(), Screen::GameScreen);
}

TEST_F(UIManagerTest, RefreshButtonShowsAndHidesOnlyItself) {
    ui->ShowCanvasScreen(Screen::GameScreen);
    ui->HideGameRefreshButton();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LevelNumber", "RestartButton"}));
    // A second hide in a row must do no harm, and one show must undo both: hides are not counted.
    ui->HideGameRefreshButton();
    ui->ShowGameRefreshButton();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LevelNumber", "RestartButton", "RefreshButton"}));
    // Leaving the game screen takes it away with the screen.
    ui->ShowCanvasScreen(Screen::GameOverSuccessScreen);
    EXPECT_FALSE(Find("RefreshButton")->activeSelf());
}

TEST_F(UIManagerTest, CheerIsAmazingOnTheFirstTwoLevelsAndPickedFromTheListAfter) {
    std::map<std::string, int> seen;
    for (int level : {1, 2}) {
        controller->level = level;
        // Repeated so that a fixed text can be told from a lucky random pick.
        for (int i = 0; i < 5; ++i) {
            ui->ShowCanvasScreen(Screen::GameOverSuccessScreen);
            EXPECT_EQ(TextOf("SuccessPanel/Cheer"), "AMAZING!") << level;
            // Leaving the success screen hides the cheer, so the next round shows it afresh and
            // its text is chosen again.
            ui->ShowCanvasScreen(Screen::StartScreen);
        }
    }
    // Level 3 is the first on which the cheer comes from the list.
    controller->level = 3;
    auto* cheer = Find("SuccessPanel/Cheer")->GetComponent<SuccessMessageUI>();
    const auto& list = cheer->Appreciations();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.front(), "AWESOME!");
    // With eight texts and 40 even, independent picks, seeing fewer than four different ones is
    // practically impossible (a chance of about 5 in 10^16), so the check on the count below does
    // not fail by bad luck.
    for (int i = 0; i < 40; ++i) {
        ui->ShowCanvasScreen(Screen::GameOverSuccessScreen);
        const std::string text = TextOf("SuccessPanel/Cheer");
        EXPECT_NE(std::find(list.begin(), list.end(), text), list.end()) << text;
        ++seen[text];
        ui->ShowCanvasScreen(Screen::StartScreen);
    }
    EXPECT_GE(seen.size(), 4u) << "picked at random, not always the same";
}

// Touches go through the input and UI systems, as a player's would.
TEST_F(UIManagerTest, StartPanelAndScreenButtonsAnswerTouches) {
    // The base fixture adds only storage and haptics, so scripted taps need the input system to
    // produce touches and the UI system to bring them to buttons.
    auto* input = rt.AddSubsystem(std::make_unique<engine::InputSystem>());
    rt.AddSubsystem(std::make_unique<engine::UISystem>());
    // The play button is built here on a canvas of its own. Anchored y points up, so -300 puts it
    // below the middle, while the script's y points down: 640 + 300 = 940.
    Build(R"({"name": "StartCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "PlayButton", "components": [
        {"type": "RectTransform", "m_SizeDelta": [300, 120], "m_AnchoredPosition": [0, -300]},
        {"type": "Image"}, {"type": "Button"}, {"type": "GameStartPanelUI"}]}]})");
    ui->ShowCanvasScreen(Screen::StartScreen);
    // The play button sits 300 below the middle: (360, 940) in reference pixels, y down.
    input->SetScript(engine::InputScript::Parse("0.1 tap 360 940\n2.5 tap 360 1110\n"));
    // Covers only the first tap, at 0.1 s; the second, at 2.5 s, waits in the script until the
    // success screen is up.
    RunFor(0.3f);
    EXPECT_EQ(ui->CurrentScreenType(), Screen::GameScreen);
    ASSERT_EQ(Lines("button").size(), 1u);
    EXPECT_NE(Lines("button")[0].find(R"("name":"PlayButton")"), std::string::npos);

    // The success screen's NEXT button (bottom centre) reloads the scene behind the wipe.
    ui->ShowCanvasScreen(Screen::GameOverSuccessScreen);
    // Ends at about 2.7 s, only 0.2 s after the second tap. That is within the 0.3 s cover, so the
    // wipe is still on its way out and the scene has not been loaded again; a longer run would
    // break the last two checks.
    RunFor(2.4f);
    ASSERT_EQ(Lines("button").size(), 2u);
    EXPECT_NE(Lines("button")[1].find(R"("name":"NextButton")"), std::string::npos);
    EXPECT_NE(Lines("screen").back().find(R"("wipe":"out")"), std::string::npos);
    EXPECT_TRUE(Manager<ScreenManager>()->WipeScreen()->isCovered());
}

TEST_F(UIManagerTest, EditorAidsListAddAndTestUIObjects) {
    // The list holds types that can serve as UI objects and may contain more than those checked
    // here; the manager itself must not be among them.
    const auto types = UIManager::GetFilteredTypeList();
    for (const char* t :
         {"SimpleUI", "GameStartPanelUI", "LevelNumberUI", "SuccessMessageUI", "VexloProgressBar"})
        EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << t;
    EXPECT_EQ(std::find(types.begin(), types.end(), "UIManager"), types.end());
    const size_t before = ui->UIObjects().size();
    ui->UIObjectToAdd = "UIManager";
    // A type outside that list is refused, and the count below confirms that only the accepted
    // SimpleUI was added.
    EXPECT_FALSE(ui->AddUIObject());
    ui->UIObjectToAdd = "SimpleUI";
    EXPECT_TRUE(ui->AddUIObject());
    EXPECT_EQ(ui->UIObjects().size(), before + 1);
    ui->ScreenTypeToTest = Screen::GameOverFailScreen;
    // Shows the screen chosen in ScreenTypeToTest at once, with no frame needed.
    ui->TestCanvasScreen();
    EXPECT_EQ(ui->CurrentScreenType(), Screen::GameOverFailScreen);
}

TEST_F(UIManagerTest, LaterSceneEntryForTheSameIndexWins) {
    // Both entries name build index 1, first with the fail screen and then with the game screen.
    // Each screen has one object of its own, so the active one reveals which entry was used.
    engine::GameObject* root = Build(R"({"name": "OtherUI", "components": [
        {"type": "UIManager", "m_CanvasParent": "Canvas", "m_SceneToCanvasTypeConfig": [
          {"SceneBuildIndex": 1, "CanvasType": "GameOverFailScreen"}, {"SceneBuildIndex": 1, "CanvasType": "GameScreen"}]}],
      "children": [{"name": "Canvas", "children": [
        {"name": "Fail", "components": [{"type": "SimpleUI", "m_ApplicableCanvasScreens": ["GameOverFailScreen"]}]},
        {"name": "Game", "components": [{"type": "SimpleUI", "m_ApplicableCanvasScreens": ["GameScreen"]}]}]}]})");
    root->DontDestroyOnLoad();  // the scene load below would take it away
    auto* other = root->GetComponent<UIManager>();
    other->Init();
    rt.scenes().LoadScene(1);
    // The scene was loaded directly and not through ScreenManager, so the test asks for the
    // scene's opening screen itself. The lookup uses the active scene's index, 1, and must end on
    // the second entry, GameScreen.
    other->SetupDefaulCanvas();
    EXPECT_EQ(other->CurrentScreenType(), Screen::GameScreen);
    EXPECT_TRUE(root->transform()->Find("Canvas/Game")->gameObject()->activeSelf());
    EXPECT_FALSE(root->transform()->Find("Canvas/Fail")->gameObject()->activeSelf());
}
