// The player's switches: defaults on a fresh install, stored on the first change, independent,
// kept across runs once committed, and shown by the settings panel.
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "game/framework/DBManager.h"
#include "game/presentation/HaptikController.h"
#include "game/presentation/ScreenManager.h"
#include "game/presentation/SettingsHandler.h"
#include "game/presentation/SettingsManager.h"
#include "game/presentation/VolumeController.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;
namespace fs = std::filesystem;

namespace {
// The settings panel of the framework registry (SettingsManager/SettingsPopup/Panel/...).
engine::GameObject* Panel(SettingsManager& settings) {
    return settings.transform()->Find("SettingsCanvas/SettingsPopup/Panel")->gameObject();
}
bool Shows(engine::GameObject& switchObject, bool on) {
    const auto& kids = switchObject.children();
    return kids[0]->activeSelf() == on && kids[1]->activeSelf() == !on;
}
}  // namespace

struct SettingsTest : PresentationTest {};

TEST_F(SettingsTest, FreshInstallStartsWithBothOnAndStoresThemOnTheFirstChange) {
    BootFramework();
    auto* settings = Manager<SettingsManager>();
    auto* db = Manager<DBManager>();
    EXPECT_TRUE(settings->CanPlayHaptik());
    EXPECT_TRUE(settings->CanPlaySound());
    EXPECT_FALSE(db->HasKey(SettingsManager::DBKey()));

    settings->SetCanPlaySound(false);
    const auto stored = db->GetPayload(SettingsManager::DBKey(), SettingsManager::Payload{});
    EXPECT_FALSE(stored.PlaySound);
    EXPECT_TRUE(stored.PlayHaptic);  // the other switch is untouched
    settings->SetCanPlayHaptik(false);
    settings->SetCanPlaySound(true);
    const auto again = db->GetPayload(SettingsManager::DBKey(), SettingsManager::Payload{});
    EXPECT_FALSE(again.PlayHaptic);
    EXPECT_TRUE(again.PlaySound);
}

TEST_F(SettingsTest, PanelIsHiddenAtCreationAndEachClickFlipsIt) {
    BootFramework();
    auto* settings = Manager<SettingsManager>();
    auto* handler = settings->transform()
                        ->Find("SettingsCanvas/SettingsPopup")
                        ->gameObject()
                        ->GetComponent<SettingsHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(Panel(*settings)->activeSelf());
    handler->OnClick();
    EXPECT_TRUE(handler->isSettingsOpen);
    EXPECT_TRUE(Panel(*settings)->activeSelf());
    handler->OnClick();
    EXPECT_FALSE(handler->isSettingsOpen);
    EXPECT_FALSE(Panel(*settings)->activeSelf());

    settings->HidePopup();
    settings->HideButton();
    EXPECT_FALSE(settings->transform()->Find("SettingsCanvas/SettingsPopup")->gameObject()->activeSelf());
    EXPECT_FALSE(settings->transform()->Find("SettingsCanvas/SettingsButton")->gameObject()->activeSelf());
    settings->ShowButton();
    EXPECT_TRUE(settings->transform()->Find("SettingsCanvas/SettingsButton")->gameObject()->activeSelf());
}

// A run of the application on a data folder, with the framework registry started.
struct SettingsRun : PresentationTest {
    explicit SettingsRun(const std::string& dir) : PresentationTest(dir) {
        PresentationTest::SetUp();
        BootFramework();
    }
    void TestBody() override {}
};

TEST(SettingsPersistence, SwitchesTurnedOffStayOffInTheNextRunOnceCommitted) {
    const fs::path dir = TestDataDir();
    {
        SettingsRun run(dir.string());
        auto* settings = run.Manager<SettingsManager>();
        engine::GameObject* panel = Panel(*settings);
        settings->transform()
            ->Find("SettingsCanvas/SettingsPopup")
            ->gameObject()
            ->GetComponent<SettingsHandler>()
            ->OnClick();
        run.rt.Frame(1.f / 60);  // the switches read the settings at their first frame
        auto* vibration = panel->transform()->Find("Card/Vibration")->gameObject();
        auto* sound = panel->transform()->Find("Card/Sound")->gameObject();
        EXPECT_TRUE(Shows(*vibration, true));
        vibration->GetComponent<HaptikController>()->toggle();
        sound->GetComponent<VolumeController>()->Toggle();
        EXPECT_TRUE(Shows(*vibration, false));
        EXPECT_TRUE(Shows(*sound, false));
        // A switch by build index commits the save.
        run.Manager<ScreenManager>()->SwitchScene(1);
        run.RunFor(0.5f);
    }
    {
        SettingsRun run(dir.string());
        auto* settings = run.Manager<SettingsManager>();
        EXPECT_FALSE(settings->CanPlayHaptik());
        EXPECT_FALSE(settings->CanPlaySound());
        settings->transform()
            ->Find("SettingsCanvas/SettingsPopup")
            ->gameObject()
            ->GetComponent<SettingsHandler>()
            ->OnClick();
        run.rt.Frame(1.f / 60);
        EXPECT_TRUE(Shows(*Panel(*settings)->transform()->Find("Card/Vibration")->gameObject(), false));
        EXPECT_TRUE(Shows(*Panel(*settings)->transform()->Find("Card/Sound")->gameObject(), false));
        // Changed but never committed: the next run does not see it.
        settings->SetCanPlaySound(true);
    }
    {
        SettingsRun run(dir.string());
        EXPECT_FALSE(run.Manager<SettingsManager>()->CanPlaySound());
    }
    fs::remove_all(dir);
}

// The popup as a player uses it: touches go through the input and UI systems, not method calls.
TEST_F(SettingsTest, TouchesOpenThePanelFlipASwitchAndATapAwayClosesIt) {
    auto* input = rt.AddSubsystem(std::make_unique<engine::InputSystem>());
    rt.AddSubsystem(std::make_unique<engine::UISystem>());
    BootFramework();
    auto* settings = Manager<SettingsManager>();
    // Reference pixels, y down: the gear sits top right, the vibration switch right of centre.
    input->SetScript(engine::InputScript::Parse("0.1 tap 640 172\n0.4 tap 510 620\n0.7 tap 360 1100\n"));
    RunFor(0.3f);
    EXPECT_TRUE(Panel(*settings)->activeSelf());
    RunFor(0.3f);
    EXPECT_FALSE(settings->CanPlayHaptik());
    EXPECT_TRUE(settings->CanPlaySound());
    EXPECT_TRUE(Panel(*settings)->activeSelf());  // a tap on the card keeps it open
    RunFor(0.3f);
    EXPECT_FALSE(Panel(*settings)->activeSelf());
    EXPECT_FALSE(settings->CanPlayHaptik());
}
