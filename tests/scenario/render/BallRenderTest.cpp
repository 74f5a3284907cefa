// The ball drawn mid-shot on the hook course: the ball, its hook latched on the hold and the
// visible rope between them are on screen. Writes ball_shot.png beside the test binary.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameRuntime.h"

using namespace rendertest;
using engine::Vec3;

TEST_F(RenderTest, TheBallHangsFromItsHookOnAVisibleRope) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    auto* input = AddGameSubsystems(*m_rt);
    m_rt->scenes().LoadBuildList();
    engine::Instantiate(*m_rt->assets().LoadTemplate("framework/VexloSDK"));
    std::ifstream in(std::string(TETHERDASH_TEST_CONTENT_DIR) + "/ball/hook_course.json");
    engine::Instantiate(engine::Template("ball/hook_course.json", nlohmann::json::parse(in)));
    engine::GameObject* rig = engine::Instantiate(*m_rt->assets().LoadTemplate("templates/ball/Ball"));
    Ball* ball = rig->GetComponentInChildren<Ball>();
    ball->transform()->SetPosition(Vec3(0.f, 5.f, 0.f));
    // From the side, as the player sees the race.
    engine::Camera* cam = MakeCamera(Vec3(22.f, 11.f, 6.f), Vec3(0.f, 10.f, 6.f));
    m_rt->Frame(1.f / 60);
    ball->MarkReadyForGame();
    input->SetScript(
        engine::InputScript::Parse("0.2 down 360 900\n0.25 move 330 940\n0.35 move 300 980\n0.5 up\n"));
    // Mid-aim: time runs slowly and the aim arrow points up and forward from the ball.
    while (m_rt->time().time < 0.3) m_rt->Frame(1.f / 60);
    for (int i = 0; i < 6; ++i) m_rt->Frame(1.f / 60);
    const engine::Image aim = Frame();
    ASSERT_TRUE(m_renderer->SaveScreenshot("ball_aim.png"));
    int ax = 0, ay = 0;
    engine::Transform* head = ball->BallAim->transform()->Find("Head");
    ASSERT_NE(head, nullptr);
    ScreenPixel(*cam, head->position(), ax, ay);
    const Rgb arrow = PixelAt(aim, ax, ay);
    EXPECT_GT(arrow.r + arrow.g + arrow.b, 600) << "no aim arrow at " << ax << "," << ay;
    while (m_rt->time().time < 1.05) m_rt->Frame(1.f / 60);
    ASSERT_FALSE(ball->BallHook->isShooting()) << "the hook latched";
    const engine::Image img = Frame();
    ASSERT_TRUE(m_renderer->SaveScreenshot("ball_shot.png"));

    // The ball's red where the ball is, and rope fibres around the hook.
    int x = 0, y = 0;
    ScreenPixel(*cam, ball->transform()->position() + Vec3(0.f, 0.f, 0.25f), x, y);
    const Rgb ballColour = PixelAt(img, x, y);
    EXPECT_GT(ballColour.r, 150) << x << "," << y;
    EXPECT_LT(ballColour.g, 120);
    int rope = 0;
    ScreenPixel(*cam, ball->BallHook->transform()->position(), x, y);
    for (int dy = -80; dy <= 80; ++dy)
        for (int dx = -80; dx <= 80; ++dx) {
            const int px = std::clamp(x + dx, 0, img.width - 1), py = std::clamp(y + dy, 0, img.height - 1);
            const Rgb c = PixelAt(img, px, py);
            // Rope fibre: warm, neither the sky's blue nor the ball's red.
            rope += c.r > c.b + 30 && c.g > c.b + 10 && c.r - c.g < 60;
        }
    EXPECT_GT(rope, 10) << "no rope drawn around the hook at " << x << "," << y;
}
