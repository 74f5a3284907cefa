// The view a player aims by, in the shipped game scene: in every camera the race uses, the aim
// indicator drawn on screen points where the finger drags (style B) or away from it (style A).
#include <cmath>

#include "engine/camera/Camera.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/presentation/CameraSwitcher.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {

using Vexlo::Tech::Bindings;
using Vexlo::Tech::CameraSwitcher;

constexpr float PI = 3.14159265f;

// Degrees between two screen directions (y up), 0..180.
float AngleBetween(const engine::Vec2& a, const engine::Vec2& b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(std::clamp(c, -1.f, 1.f)) * 180.f / PI;
}

// The on-screen direction (reference pixels, y up) of a world direction drawn from `from`.
engine::Vec2 OnScreen(const engine::Camera& cam, const engine::Vec3& from, const engine::Vec3& dir) {
    const engine::Vec3 a = cam.WorldToScreenPoint(from);
    const engine::Vec3 b = cam.WorldToScreenPoint(from + dir);
    return engine::Vec2(b.x - a.x, a.y - b.y);
}

struct AimView : FlowRun {
    explicit AimView(const std::string& dir) : FlowRun(dir) {
        PressPlay();
        FirstTouch();
        RunFor(2.f);
    }
    void UseCamera(Bindings::Cameras cam) {
        CameraSwitcher::Instance()->SwitchCameraPermanent(cam);
        RunFor(1.5f);  // past the blend
    }
};

}  // namespace

TEST_F(FlowDataDirTest, TheAimIndicatorOnScreenFollowsTheDragInEveryRaceCamera) {
    AimView run(dir);
    const Bindings::Cameras cameras[] = {Bindings::Cameras::Default, Bindings::Cameras::StartingCam,
                                         Bindings::Cameras::TopCam, Bindings::Cameras::BonusAim,
                                         Bindings::Cameras::EOLCam};
    const engine::Vec2 origin(360.f, 800.f);
    const float reach = 100.f;  // reference pixels of drag, most of the stick's radius
    for (Bindings::Cameras cam : cameras) {
        run.UseCamera(cam);
        for (bool styleB : {false, true}) {
            Ball* ball = run.ball();
            ASSERT_NE(ball, nullptr);
            ball->ApplyControlStyle(styleB);
            ball->ChangeState<BallReadyToAim>();
            run.input->PointerDown(1, origin);
            run.RunFor(0.05f);
            ASSERT_TRUE(ball->IsInState<BallAiming>());
            for (int i = 0; i < 8; ++i) {
                const float a = 2.f * PI * static_cast<float>(i) / 8.f + 0.3f;
                const engine::Vec2 drag(std::cos(a), std::sin(a));  // y up
                run.input->PointerMove(1, origin + reach * engine::Vec2(drag.x, -drag.y));
                run.RunFor(0.4f);
                const engine::Camera* main = engine::Camera::main();
                ASSERT_NE(main, nullptr);
                const engine::Vec2 shown = OnScreen(*main, ball->transform()->position(),
                                                    ball->BallAim->transform()->forward());
                const engine::Vec2 expected = styleB ? drag : -drag;
                EXPECT_LE(AngleBetween(shown, expected), 25.f)
                    << "camera " << static_cast<int>(cam) << (styleB ? " style B" : " style A") << " drag "
                    << i;
            }
            run.input->PointerUp(1);
            run.RunFor(1.f);
        }
    }
}
