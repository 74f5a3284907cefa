// Every screen of the game laid out on the window shapes players have: a 9:16 and a 9:20 phone,
// a 3:4 tablet and a 16:9 landscape window. On each, every button the screen shows lies inside
// the window and no two of them overlap. (The pictures: tetherdash --window WxH --screenshot.)
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {

struct Shape {
    int w, h;
};

struct ScreenShapesRunTest : ::testing::TestWithParam<Shape> {
    void SetUp() override {
        const Shape s = GetParam();
        dir = (std::filesystem::temp_directory_path() /
               ("tetherdash-shapes-" + std::to_string(s.w) + "x" + std::to_string(s.h) + "-" +
                std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        run = std::make_unique<FlowRun>(dir);
        run->input->SetScreenSize(s.w, s.h);
        engine::Camera::SetTargetSize(s.w, s.h);
    }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(dir);
        engine::Camera::SetTargetSize(720, 1280);
    }

    // The buttons on show: active, on a canvas being drawn, taking clicks.
    std::vector<std::pair<std::string, engine::Rect>> Buttons() const {
        std::vector<std::pair<std::string, engine::Rect>> out;
        for (engine::Button* b : run->rt->FindObjectsOfType<engine::Button>()) {
            if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
            const auto* rect = b->GetComponent<engine::RectTransform>();
            if (!rect || !rect->canvas() || !rect->canvas()->isActiveAndEnabled()) continue;
            out.emplace_back(b->gameObject()->name, rect->ScreenRect());
        }
        return out;
    }

    // Lays the screen out and checks its buttons.
    void Check(const std::string& screen) {
        run->RunFor(1.f / 60);
        const Shape s = GetParam();
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h) + "-" + screen;
        const auto buttons = Buttons();
        EXPECT_FALSE(buttons.empty()) << name;
        constexpr float EPS = 0.5f;  // reference pixels
        for (size_t i = 0; i < buttons.size(); ++i) {
            const engine::Rect& r = buttons[i].second;
            EXPECT_TRUE(r.min.x >= -EPS && r.min.y >= -EPS && r.max.x <= 720.f + EPS &&
                        r.max.y <= 1280.f + EPS)
                << name << ": " << buttons[i].first << " reaches out of the window";
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect& o = buttons[j].second;
                const bool overlap = r.min.x < o.max.x - EPS && o.min.x < r.max.x - EPS &&
                                     r.min.y < o.max.y - EPS && o.min.y < r.max.y - EPS;
                EXPECT_FALSE(overlap) << name << ": " << buttons[i].first << " overlaps " << buttons[j].first;
            }
        }
    }

    std::string dir;
    std::unique_ptr<FlowRun> run;
};

}  // namespace

TEST_P(ScreenShapesRunTest, EveryScreenKeepsItsButtonsInsideTheWindowAndApart) {
    // A level past the first three, so the merge screen shows its whole board and stats.
    run->levels().PostCurrentLevel(5);
    run->rt->scenes().LoadScene(1);
    run->RunFor(1.5f);
    Check("merge");

    run->PressPlay();
    run->RunFor(1.f);
    Check("start");

    run->FirstTouch();
    run->RunFor(0.5f);
    Check("game");

    run->PlaceBall(run->FinishPoint());
    run->RunFor(2.5f);
    Check("success");

    run->TapUI("VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton", 1.5f);
    run->PressPlay();
    run->FirstTouch();
    run->PlaceBall(engine::Vec3(0.f, -14.f, 10.f));
    run->RunFor(1.5f);
    Check("fail");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesRunTest,
                         ::testing::Values(Shape{720, 1280}, Shape{1080, 2400}, Shape{768, 1024},
                                           Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
