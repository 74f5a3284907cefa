// The simpler screen switcher: one screen at a time, painted as it is shown, and nothing moves
// once a game-over screen has been shown.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/presentation/CanvasEntity.h"
#include "game/presentation/CanvasManager.h"
#include "tests/game/presentation/FixedLevelController.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;

namespace {
// Runs the canvas manager over five small screens and checks which are on and what is painted on
// them. SetUp boots the framework and registers a level owner before it builds the screens, so a
// level number is there from their first frame. That frame must run before a test begins, because
// it shows the start screen. Win and Win2 share one type on purpose, and Burst starts off so that
// a test can see it being turned on. The lookups take a path below the root and need it to exist.
struct CanvasManagerTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        BootFramework();
        auto* controller = engine::GameObject::Create("LevelOwner")->AddComponent<FixedLevelController>();
        controller->level = 1;
        VexloSDK::Instance()->SetController(controller);
        root = Build(R"({"name": "Canvases", "components": [
            {"type": "CanvasManager", "m_CanvasEntities": ["Start", "Game", "Win", "Lose", "Win2"]}],
          "children": [
            {"name": "Start", "components": [{"type": "CanvasEntity", "m_CanvasType": "StartScreen"}]},
            {"name": "Game", "active": false, "components": [{"type": "CanvasEntity", "m_CanvasType": "GameScene"}]},
            {"name": "Win", "active": false, "components": [
              {"type": "CanvasEntity", "m_CanvasType": "GameOverSuccessScreen", "m_Appreciation": "Win/Cheer",
               "m_CoinValueText": "Win/Coins", "m_CoinEffect": "Win/Burst"}],
             "children": [
              {"name": "Cheer", "components": [{"type": "Text"}, {"type": "SuccessMessageUI", "m_MessageTM": "Win/Cheer"}]},
              {"name": "Coins", "components": [{"type": "Text"}]},
              {"name": "Burst", "active": false}]},
            {"name": "Lose", "active": false, "components": [
              {"type": "CanvasEntity", "m_CanvasType": "GameOverFailScreen", "m_CustomText": "Lose/Message"}],
             "children": [{"name": "Message", "components": [{"type": "Text"}]}]},
            {"name": "Win2", "active": false, "components": [{"type": "CanvasEntity", "m_CanvasType": "GameOverSuccessScreen"}]}
          ]})");
        manager = root->GetComponent<CanvasManager>();
        rt.Frame(1.f / 60);  // Start shows the start screen
    }
    bool On(const char* name) { return root->transform()->Find(name)->gameObject()->activeSelf(); }
    std::string TextOf(const char* path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
    }
    engine::GameObject* root = nullptr;
    CanvasManager* manager = nullptr;
};
}  // namespace

TEST_F(CanvasManagerTest, SwitchesOneScreenAtATimeAndFreezesAfterAGameOverScreen) {
    ASSERT_NE(manager->CurrentCanvasEntity(), nullptr);
    EXPECT_EQ(manager->CurrentCanvasEntity()->canvasType(), CanvasType::StartScreen);
    manager->Handle_Button_Start();
    EXPECT_FALSE(On("Start"));
    EXPECT_TRUE(On("Game"));
    // The number is the coin value, which ends up in the text that Win names as m_CoinValueText.
    manager->SwitchCanvas(CanvasType::GameOverSuccessScreen, "", 120);
    // Showing a screen of a game-over type is enough to set this; no separate call ends the game.
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_FALSE(On("Game"));
    EXPECT_TRUE(On("Win"));
    EXPECT_FALSE(On("Win2")) << "a second screen of a type is ignored; the first keeps it";
    EXPECT_EQ(TextOf("Win/Cheer"), "AMAZING!");
    EXPECT_EQ(TextOf("Win/Coins"), "120");
    EXPECT_TRUE(On("Win/Burst"));
    // Tries all three ways to move on after the game is over: a direct switch, a delayed one and
    // the start button.
    manager->SwitchCanvas(CanvasType::GameOverFailScreen, "Out of lives");
    manager->SwitchCanvasAfter(CanvasType::StartScreen, 0.1f);
    manager->Handle_Button_Start();
    // Outlasts the 0.1 s delay, so the delayed switch has had its chance to fire and been refused.
    RunFor(0.3f);
    EXPECT_TRUE(On("Win"));
    EXPECT_FALSE(On("Lose"));
}

TEST_F(CanvasManagerTest, FailScreenShowsTheMessageAfterTheDelay) {
    // The looks come at 0.3 s and 0.6 s, on either side of the 0.5 s delay. Until then the start
    // screen stays up, so the player is not left without a screen.
    manager->SwitchCanvasAfter(CanvasType::GameOverFailScreen, 0.5f, "Out of lives", 0);
    RunFor(0.3f);
    EXPECT_TRUE(On("Start"));
    RunFor(0.3f);
    EXPECT_TRUE(On("Lose"));
    EXPECT_FALSE(On("Start"));
    // The message handed over with the delayed call is kept until the switch happens, then written
    // to the text that Lose names as m_CustomText.
    EXPECT_EQ(TextOf("Lose/Message"), "Out of lives");
    EXPECT_TRUE(manager->IsGameOver());
}
