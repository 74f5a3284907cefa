// The level flow's screens drawn over the shipped game as a player meets them, written to PNGs
// for a person to look at: the drag-to-start prompt after Play, the score card and success
// screen after the finish, the fail screen after a break without a life. Each picture is
// checked for the screen's button being drawn where it is laid out.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {

struct FlowScreensShotTest : rendertest::RenderTest {
    void SetUp() override {
        RenderTest::SetUp();
        m_rt.reset();  // the flow run brings its own runtime
        dir = (std::filesystem::temp_directory_path() / ("tetherdash-flowshot-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        run = std::make_unique<FlowRun>(dir);
        renderer =
            run->rt->AddSubsystem(std::make_unique<engine::Renderer>(m_window, engine::RendererOptions{}));
        renderer->SetUIDrawList(&run->rt->GetSubsystem<engine::UISystem>()->drawList());
        run->input->SetScreenSize(m_window->width(), m_window->height());
    }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(dir);
        RenderTest::TearDown();
    }
    // Draws a frame, saves it, and returns the colour inside a UI object's left end, clear of
    // its label.
    rendertest::Rgb Shot(const std::string& file, const std::string& path) {
        run->RunFor(1.f / 60);
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        const engine::Image img = renderer->ReadPixels();
        engine::GameObject* go = run->Resolve(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec2 p(r.min.x + 0.08f * r.width(), r.center().y);
        const int x = static_cast<int>(p.x * img.width / 720.f);
        const int y = static_cast<int>(p.y * img.height / 1280.f);
        return rendertest::PixelAt(img, x, y);
    }

    std::string dir;
    std::unique_ptr<FlowRun> run;
    engine::Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(FlowScreensShotTest, PromptScoreCardAndFailScreenAreDrawn) {
    run->PressPlay();
    run->RunFor(1.f);  // the camera has settled on the playing view
    const rendertest::Rgb prompt = Shot("flow_drag_to_start.png", "LevelFlowCanvas/DragToStart");
    EXPECT_LT(rendertest::Distance(prompt, {75, 81, 133}), 60) << "the prompt's see-through purple pill";

    run->FirstTouch();
    run->level().SetCoinObtainedInLevel(12);
    run->PlaceBall(run->FinishPoint());
    run->RunFor(2.5f);  // the end, the score card a second later, its rows popping in
    const rendertest::Rgb next =
        Shot("flow_score_card.png", "VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton");
    EXPECT_LT(rendertest::Distance(next, {0x2f, 0xcf, 0x6a}), 90) << "the green Next button";

    run->TapUI("VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton", 1.5f);
    run->PressPlay();
    run->FirstTouch();
    run->PlaceBall(engine::Vec3(0.f, -14.f, 10.f));  // no life yet: the break fails the level
    run->RunFor(1.5f);
    const rendertest::Rgb retry =
        Shot("flow_fail.png", "VexloSDK/UIManager/GameCanvas/FailPanel/RetryButton");
    EXPECT_LT(rendertest::Distance(retry, {0xff, 0x8a, 0x1f}), 90) << "the orange Retry button";
}
