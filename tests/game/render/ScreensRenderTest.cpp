// The game's screens drawn by the real renderer: the start screen with the level map bar, the game
// screen with its prompt, the success screen with the score card, the fail screen and the practice
// screen. Each frame is written to a PNG (TETHERDASH_SHOT_DIR, or a folder under the temp dir) so
// a person can look at it, and a few pixels are checked where the buttons and bar must be.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/ZoningBarManager.h"
#include "game/presentation/UIManager.h"
#include "game/race/Scoreboard.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/presentation/FixedLevelController.h"

using namespace rendertest;
using namespace Vexlo::Tech;
using Screen = Bindings::GameCanvasScreenTypes;

namespace {
struct ScreensRenderTest : RenderTest {
    void SetUp() override {
        RenderTest::SetUp();
        engine::Log::SetLevel(engine::LogLevel::Off);
        m_rt->AddSubsystem(std::make_unique<engine::Storage>(std::string()));
        m_rt->AddSubsystem(std::make_unique<engine::Haptics>(false));
        m_rt->AddSubsystem(std::make_unique<engine::InputSystem>())
            ->SetScreenSize(m_window->width(), m_window->height());
        auto* uiSystem = m_rt->AddSubsystem(std::make_unique<engine::UISystem>());
        m_renderer->SetUIDrawList(&uiSystem->drawList());
        MakeCamera(engine::Vec3(0, 4, -10), engine::Vec3(0, 0, 10));
        engine::Instantiate(*m_rt->assets().LoadTemplate("framework/VexloSDK"));
        controller = engine::GameObject::Create("LevelOwner")->AddComponent<FixedLevelController>();
        VexloSDK::Instance()->SetController(controller);
        engine::Instantiate(*m_rt->assets().LoadTemplate("templates/ui/LevelFlowCanvas"));
        board = engine::Instantiate(*m_rt->assets().LoadTemplate("templates/ui/Scoreboard"))
                    ->GetComponent<Scoreboard>();
        ui = VexloSDK::Instance()->GetManager<UIManager>();
        bar = VexloSDK::Instance()->GetManager<ZoningBarManager>();
        const char* env = std::getenv("TETHERDASH_SHOT_DIR");
        dir =
            env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "tetherdash-screens";
        std::filesystem::create_directories(dir);
    }
    // Runs `seconds` of frames, writes the last one to `name`.png and returns it.
    engine::Image Shot(const std::string& name, float seconds = 0.1f) {
        for (float t = 0; t < seconds; t += 1.f / 60) m_rt->Frame(1.f / 60);
        engine::Image img = Frame();
        m_renderer->SaveScreenshot((dir / (name + ".png")).string());
        return img;
    }
    // A reference-frame point (720x1280, y down) in the image.
    static Rgb At(const engine::Image& img, float x, float y) {
        return PixelAt(img, static_cast<int>(x * img.width / 720.f),
                       static_cast<int>(y * img.height / 1280.f));
    }
    // Pixels near a colour inside a reference-frame box.
    static int Count(const engine::Image& img, Rgb colour, float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2) n += Distance(At(img, x, y), colour) < 40;
        return n;
    }
    FixedLevelController* controller = nullptr;
    UIManager* ui = nullptr;
    ZoningBarManager* bar = nullptr;
    Scoreboard* board = nullptr;
    std::filesystem::path dir;
};
}  // namespace

TEST_F(ScreensRenderTest, EachScreenDrawsItsButtonsBarAndCard) {
    const Rgb white{255, 255, 255}, yellow{255, 210, 63}, green{47, 207, 106}, orange{255, 138, 31};

    controller->level = 8;
    bar->UpdateZoningBar();
    bar->ShowBar();
    ui->ShowCanvasScreen(Screen::StartScreen);
    const engine::Image start = Shot("start", 0.3f);
    EXPECT_GT(Count(start, white, 240, 140, 480, 214), 500) << "the level label";
    EXPECT_GT(Count(start, yellow, 40, 240, 680, 390), 40) << "the current marker's ring in the bar";
    EXPECT_GT(Count(start, green, 40, 240, 680, 390), 200) << "the done markers";

    bar->HideBar();
    ui->ShowCanvasScreen(Screen::GameScreen);
    m_rt->Find("LevelFlowCanvas")->transform()->Find("DragToStart")->gameObject()->SetActive(true);
    const engine::Image game = Shot("game");
    EXPECT_GT(Count(game, white, 30, 125, 130, 220), 300) << "the restart button";
    EXPECT_EQ(Count(game, yellow, 160, 240, 680, 390), 0) << "the bar is hidden";
    EXPECT_GT(Count(game, yellow, 30, 245, 130, 340), 300) << "the refresh button";
    m_rt->Find("LevelFlowCanvas")->transform()->Find("DragToStart")->gameObject()->SetActive(false);

    controller->level = 9;
    ui->ShowCanvasScreen(Screen::GameOverSuccessScreen);
    using E = Scoreboard::Element;
    board->BuildScoreboardAndShow({{E::Coin, "COINS", "x12", 60, ""},
                                   {E::Goal, "OBJECTIVES", "x2", 100, ""},
                                   {E::Ball, "BALL LEVEL", "LVL 3", 48, "+30%"},
                                   {E::Rocket, "SPACE VISIT", "x4", 20, ""}});
    const engine::Image success = Shot("success", 1.f);
    EXPECT_GT(Count(success, green, 200, 1050, 520, 1170), 2000) << "the NEXT button";
    EXPECT_GT(Count(success, white, 80, 500, 640, 540), 200) << "the score card";
    // Rows that pop in while the card is up must draw their words and icons like the first.
    const Rgb ink{58, 42, 138}, gold{240, 165, 0};
    for (float top : {570.f, 676.f, 782.f, 888.f}) {
        EXPECT_GT(Count(success, ink, 190, top + 10, 420, top + 50), 20) << "a row's title at " << top;
        EXPECT_GT(Count(success, gold, 440, top + 20, 620, top + 80), 20) << "a row's coins at " << top;
    }
    EXPECT_GT(Count(success, yellow, 40, 180, 680, 300), 300) << "the cheer";
    EXPECT_GT(Count(success, white, 300, 395, 500, 460), 1000) << "the reward under the cheer";

    ui->ShowCanvasScreen(Screen::GameOverFailScreen);
    board->GetComponent<engine::Canvas>()->SetEnabled(false);
    const engine::Image fail = Shot("fail");
    EXPECT_GT(Count(fail, orange, 200, 1050, 520, 1170), 2000) << "the RETRY button";
    EXPECT_EQ(Count(fail, green, 200, 1050, 520, 1170), 0);

    ui->ShowCanvasScreen(Screen::GameOverSuccessPractice);
    const engine::Image practice = Shot("practice");
    EXPECT_GT(Count(practice, green, 200, 1050, 520, 1170), 2000) << "the NEXT button";
}
