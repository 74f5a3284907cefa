// The first scene's splash and the no-network popup, drawn by the real renderer (forced here: the
// game shows the popup only when asked). Written to PNGs beside the other screens
// (TETHERDASH_SHOT_DIR) and checked at the pixels that make them what they are.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UISystem.h"
#include "game/framework/VexloSDK.h"
#include "game/sdk/NetworkManager.h"
#include "tests/engine/render/RenderFixture.h"

using namespace rendertest;
using namespace Vexlo::Tech;

namespace {
// Draws the splash and then the popup through the real renderer, and counts pixels near expected
// colours to tell what ended up in front. SetUp adds the subsystems, links the UI's draw list to
// the renderer and only then instantiates the framework template. Shot runs frames, takes the
// image and saves the PNG, and Near counts inside a box given in reference units, scaled to the
// real image size.
struct PublishingScreensTest : RenderTest {
    void SetUp() override {
        RenderTest::SetUp();
        engine::Log::SetLevel(engine::LogLevel::Off);
        m_rt->AddSubsystem(std::make_unique<engine::Storage>(std::string()));
        m_rt->AddSubsystem(std::make_unique<engine::Haptics>(false));
        m_rt->AddSubsystem(std::make_unique<engine::InputSystem>())->SetScreenSize(m_window->width(), m_window->height());
        auto* uiSystem = m_rt->AddSubsystem(std::make_unique<engine::UISystem>());
        m_renderer->SetUIDrawList(&uiSystem->drawList());
        MakeCamera(engine::Vec3(0, 4, -10), engine::Vec3(0, 0, 10));
        engine::Instantiate(*m_rt->assets().LoadTemplate("framework/VexloSDK"));
        const char* env = std::getenv("TETHERDASH_SHOT_DIR");
        dir = env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "tetherdash-screens";
        std::filesystem::create_directories(dir);
    }
    engine::Image Shot(const std::string& name) {
        // Six frames, 0.1 s in all, give interface that was just created or shown time to update
        // before the image is taken.
        for (int i = 0; i < 6; ++i) m_rt->Frame(1.f / 60);
        engine::Image img = Frame();
        m_renderer->SaveScreenshot((dir / (name + ".png")).string());
        return img;
    }
    // Pixels near `colour` in a box of the 720x1280 reference frame.
    static int Near(const engine::Image& img, Rgb colour, float x0, float y0, float x1, float y1) {
        int n = 0;
        // Sampling every second unit on both axes gives a quarter of the box's area: the ball's
        // 140 by 140 box has 70 x 70 = 4900 samples, of which the test wants over 1500. A changed
        // step would need new thresholds.
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2)
                n += Distance(PixelAt(img, static_cast<int>(x * img.width / 720.f), static_cast<int>(y * img.height / 1280.f)),
                              colour) < 40;
        return n;
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(PublishingScreensTest, TheSplashCoversTheFrameworkUiAndTheNoNetworkPopupShowsRetry) {
    const Rgb background{43, 31, 110}, ball{255, 90, 110}, white{255, 255, 255}, retryGreen{63, 185, 80};
    engine::GameObject* splash = engine::Instantiate(*m_rt->assets().LoadTemplate("templates/sdk/Splash"));
    const engine::Image first = Shot("splash");
    EXPECT_GT(Near(first, ball, 290, 460, 430, 600), 1500) << "the ball";
    EXPECT_GT(Near(first, white, 60, 740, 660, 800), 500) << "the title";
    EXPECT_GT(Near(first, background, 0, 1000, 720, 1280), 20000) << "the background to the bottom";
    EXPECT_GT(Near(first, background, 580, 110, 700, 230), 1000) << "the settings button stays under the splash";
    // Both shots share one runtime, so the splash has to go first, or its full-frame background
    // would still be there in the popup's image.
    engine::Destroy(splash);

    VexloSDK::Instance()->GetManager<NetworkManager>()->ShowNoNetworkPopup();
    const engine::Image popup = Shot("no_network");
    EXPECT_GT(Near(popup, white, 160, 400, 560, 460), 3000) << "the card";
    EXPECT_GT(Near(popup, retryGreen, 220, 800, 500, 860), 3000) << "the Retry button";
    // Here the bound is an upper one: fewer than 100 of the 360 x 140 = 50400 samples may be near
    // white.
    EXPECT_LT(Near(popup, white, 0, 1000, 720, 1280), 100) << "the game behind is dimmed";
}
