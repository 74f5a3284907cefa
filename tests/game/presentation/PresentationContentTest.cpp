// The shipped content: every sound and effect the game names is configured with an existing
// preset, the boot scene starts the managers in a working order and opens the game scene, and
// the game scene has a camera for every name.
#include <memory>
#include <set>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;

struct PresentationContentTest : PresentationTest {};

TEST_F(PresentationContentTest, EverySoundAndEffectIsConfiguredWithAnExistingPreset) {
    BootFramework();
    std::set<Bindings::Sounds> sounds;
    for (const SoundManager::Config& c : Manager<SoundManager>()->audioConfiguration) {
        sounds.insert(c.sound);
        EXPECT_TRUE(rt.assets().Exists("sounds/" + c.audioClip)) << c.audioClip;
    }
    for (const auto& [name, value] : engine::EnumTraits<Bindings::Sounds>::Entries())
        EXPECT_TRUE(sounds.count(value)) << name;

    std::set<Bindings::Particles> effects;
    for (const ParticleManager::Config& c : Manager<ParticleManager>()->particlesConfiguration) {
        effects.insert(c.particle);
        EXPECT_TRUE(c.particleSystem) << *engine::EnumName(c.particle);
    }
    for (const auto& [name, value] : engine::EnumTraits<Bindings::Particles>::Entries())
        EXPECT_TRUE(effects.count(value)) << name;
}

TEST_F(PresentationContentTest, BootStartsTheManagersAndOpensTheGameSceneWithEveryCamera) {
    rt.scenes().LoadScene(0);
    const auto& managers = VexloSDK::Instance()->orderedManagers();
    std::vector<std::string> names;
    for (const auto& m : managers)
        names.push_back(dynamic_cast<engine::Component*>(m.Get())->gameObject()->name);
    const std::vector<std::string> expected = {
        "DBManager",        "EventManager",   "SessionManager",   "TimeManager",     "ScreenManager",
        "SettingsManager",  "SoundManager",   "HapticManager",    "ParticleManager", "UIManager",
        "ZoningBarManager", "PaletteManager", "GameLevelManager", "CurrencyManager",
        "AdsManager",       "UpgradeSystemManager", "ABTestManager", "NetworkManager",
        "InventoryController", "MissionManager"};
    EXPECT_EQ(names, expected);

    RunFor(1.5f);  // the splash stays a second
    ASSERT_EQ(Lines("scene").size(), 2u);
    EXPECT_NE(Lines("scene")[1].find(R"("name":"Game","index":1)"), std::string::npos);
    CameraSwitcher* switcher = CameraSwitcher::Instance();
    ASSERT_NE(switcher, nullptr);
    std::set<Bindings::Cameras> cameras;
    for (const CameraSwitcher::Config& c : switcher->m_Configs) {
        cameras.insert(c.Camera);
        EXPECT_TRUE(c.VCam) << *engine::EnumName(c.Camera);
    }
    EXPECT_EQ(cameras.size(), engine::EnumTraits<Bindings::Cameras>::Entries().size());
    // The built level waits on the merge screen, seen from the starting camera.
    EXPECT_EQ(switcher->CurrentCam(), Bindings::Cameras::StartingCam);
    EXPECT_NE(rt.FindWithTag("MainCamera"), nullptr);
}

// The level flow's fade and prompts lie over the play area: they must never take the touches
// that aim the ball, faded in or out.
TEST_F(PresentationContentTest, FadeAndStartPromptsLetAimingTouchesThrough) {
    auto* input = rt.AddSubsystem(std::make_unique<engine::InputSystem>());
    rt.AddSubsystem(std::make_unique<engine::UISystem>());
    rt.scenes().LoadScene(0);
    RunFor(2.f);  // the splash, then the game scene is in and the wipe has gone
    engine::GameObject* flow = rt.Find("LevelFlowCanvas");
    ASSERT_NE(flow, nullptr);
    // The level flow's fade, over the whole screen.
    engine::GameObject* results = rt.Find("TransitionCanvas");
    ASSERT_NE(results, nullptr);
    auto* fade =
        results->transform()->Find("TransitionFade")->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.f) << "the fade starts clear";
    // Play was pressed: the merge screen is gone and the prompts are up.
    if (engine::GameObject* merge = rt.Find("MergeCanvas")) merge->SetActive(false);
    for (const char* prompt : {"DragToStart", "Onboarding_OriginalControl", "TapToShoot"})
        flow->transform()->Find(prompt)->gameObject()->SetActive(true);
    std::vector<bool> overGui;
    input->OnFingerDown([&](const engine::Finger& f) { overGui.push_back(f.startedOverGui); });
    input->SetScript(engine::InputScript::Parse("2.05 tap 360 980\n2.3 tap 360 640\n"));
    RunFor(0.2f);
    fade->SetAlpha(1.f);
    RunFor(0.2f);
    EXPECT_EQ(overGui, (std::vector<bool>{false, false}));
}

// The game screen's two round buttons, tapped as a player would: restart counts the level as
// failed and reloads it; refresh asks the level flow to take the ball back to its checkpoint,
// which counts the attempt as failed too.
TEST_F(PresentationContentTest, GameScreenRestartAndRefreshButtonsAnswerTouches) {
    auto* input = rt.AddSubsystem(std::make_unique<engine::InputSystem>());
    rt.AddSubsystem(std::make_unique<engine::UISystem>());
    rt.scenes().LoadScene(0);
    RunFor(2.f);
    auto* ui = VexloSDK::Instance()->GetManager<UIManager>();
    ui->ShowCanvasScreen(Bindings::GameCanvasScreenTypes::GameScreen);
    const size_t wipes = Lines("screen").size();
    // Restart sits top left (80, 172 in reference pixels), refresh below it (80, 292).
    input->SetScript(engine::InputScript::Parse("1.2 tap 80 172\n"));
    RunFor(0.3f);
    ASSERT_EQ(Lines("level").size(), 2u);  // built, then the restart's fail
    EXPECT_NE(Lines("level")[1].find(R"("outcome":"fail")"), std::string::npos);
    EXPECT_NE(Lines("screen").at(wipes).find(R"("wipe":"out")"), std::string::npos);
    RunFor(1.f);  // the level is built again and the start screen is back
    EXPECT_EQ(ui->CurrentScreenType(), Bindings::GameCanvasScreenTypes::StartScreen);

    ui->ShowCanvasScreen(Bindings::GameCanvasScreenTypes::GameScreen);
    const size_t levels = Lines("level").size();
    input->SetScript(engine::InputScript::Parse("2.5 tap 80 292\n"));
    RunFor(0.5f);
    ASSERT_GT(Lines("level").size(), levels);
    EXPECT_NE(Lines("level")[levels].find(R"("outcome":"fail")"), std::string::npos);
}
