// Every screen drawn at every window shape with its notch and home bar, written to PNGs for a
// person to look at (shapes_WxH_screen.png). The dims of the popups and end screens reach over
// the notch to the window's edge; nothing else is drawn there.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/scenario/flow/FlowRun.h"
#include "tests/scenario/flow/ScreenTour.h"

namespace {

struct ScreenShapesShotTest : rendertest::RenderTest, ::testing::WithParamInterface<screentour::Shape> {
    void SetUp() override {
        RenderTest::SetUp();
        m_rt.reset();  // the flow run brings its own runtime
        const screentour::Shape s = GetParam();
        m_window->SetSize(s.w, s.h);
        dir = (std::filesystem::temp_directory_path() /
               ("tetherdash-shapeshot-" + screentour::ShapeName(s) + "-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        run = std::make_unique<FlowRun>(dir);
        run->input->SetScreenSize(m_window->width(), m_window->height());
        run->input->SetSafeArea(s.insets);
        engine::Camera::SetTargetSize(s.w, s.h);
        // Drawn only when a picture is taken: the tour's other frames need no pixels.
        renderer = std::make_unique<engine::Renderer>(m_window, engine::RendererOptions{});
        renderer->SetUIDrawList(&run->rt->GetSubsystem<engine::UISystem>()->drawList());
    }
    void TearDown() override {
        renderer.reset();
        run.reset();
        std::filesystem::remove_all(dir);
        engine::Camera::SetTargetSize(720, 1280);
        m_window->SetSize(720, 1280);
        RenderTest::TearDown();
    }

    std::string dir;
    std::unique_ptr<FlowRun> run;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace

TEST_P(ScreenShapesShotTest, DrawsEveryScreenWithItsDimsReachingOverTheNotch) {
    const screentour::Shape s = GetParam();
    ASSERT_EQ(m_window->width(), s.w);
    screentour::Tour(*run, [&](const std::string& screen) {
        run->RunFor(1.f / 60);
        renderer->DrawFrame();
        EXPECT_TRUE(renderer->SaveScreenshot("shapes_" + screentour::ShapeName(s) + "_" + screen + ".png"));
        if (screen != "success" || s.insets.top <= 0.f) return;
        // The success dim (#2a1a6b at 72 %) over the sky, in the notch's band at the very top.
        const engine::Image img = renderer->ReadPixels();
        const rendertest::Rgb top = rendertest::PixelAt(img, s.w / 2, 2);
        EXPECT_LT(top.r, 110) << "the dim stops short of the notch: " << top.r << "," << top.g << "," << top.b;
    });
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesShotTest, ::testing::ValuesIn(screentour::SHAPES),
                         [](const ::testing::TestParamInfo<screentour::Shape>& info) {
                             return screentour::ShapeName(info.param);
                         });
