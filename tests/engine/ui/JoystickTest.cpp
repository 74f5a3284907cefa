/*
 * Drives a floating joystick with simulated fingers and checks the direction it reports, where its
 * circles appear, and when it refuses or drops a finger. The fixture tests build the stick in
 * code, while the last one loads the input canvas template into a runtime of its own. Pointer
 * calls are followed by a frame before results are read, so a press, a drag and a release arrive
 * in separate frames.
 */
#include "UiFixture.h"

#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"

using namespace uitest;

namespace {
// The lower half of the screen is the joystick's area; the stick has a 100 px radius.
struct JoystickTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("InputCanvas");
        RectTransform* area = MakeRect(canvas, {0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, "Area");
        // Anchors count y upwards, so 0 to 0.5 is the lower half, which is y 640..1280 in the
        // y-down pixels the fingers use.
        area->SetAnchors(Vec2(0, 0), Vec2(1, 0.5f));
        stick = area->gameObject()->AddComponent<FloatingJoystick>();
        stick->SetRadius(100);
        stick->SetDeadZone(0.2f);
    }
    Canvas* canvas = nullptr;
    FloatingJoystick* stick = nullptr;
};
constexpr Vec2 START{360, 1000};
}  // namespace

TEST_F(JoystickTest, DirectionFromTheDragWithDeadZoneClampAndYUp) {
    struct Case {
        Vec2 drag;  // reference pixels, y down
        Vec2 direction;
    };
    // With radius 100, a 15 px drag is 0.15, under the 0.2 dead zone, and gives zero. A 50 px drag
    // gives a plain 0.5, not rescaled past the dead zone. (-300, 400) is 500 long, so it is cut to
    // unit length and its y flipped: (-0.6, -0.8).
    const Case cases[] = {
        {{0, 0}, {0, 0}},      {{15, 0}, {0, 0}},  {{50, 0}, {0.5f, 0}},          {{0, -50}, {0, 0.5f}},
        {{0, 80}, {0, -0.8f}}, {{300, 0}, {1, 0}}, {{-300, 400}, {-0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        input->PointerDown(1, START);
        Frame();
        ASSERT_TRUE(stick->isHeld());
        EXPECT_TRUE(stick->background()->gameObject()->activeSelf());
        input->PointerMove(1, START + c.drag);
        Frame();
        EXPECT_NEAR(stick->direction().x, c.direction.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->direction().y, c.direction.y, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_LE(glm::length(stick->direction()), 1.f + 1e-5f);
        // Letting go resets the stick, so the next case can press with the same finger id and
        // start from rest.
        input->PointerUp(1);
        Frame();
        EXPECT_EQ(stick->direction(), Vec2(0.f));
        EXPECT_FALSE(stick->isHeld());
        EXPECT_FALSE(stick->background()->gameObject()->activeSelf());
    }
}

TEST_F(JoystickTest, AppearsWhereTheFingerLandsAndTheHandleFollowsTheDragUpToTheRadius) {
    input->PointerDown(1, START);
    Frame();
    EXPECT_NEAR(stick->background()->position().x, START.x, 1e-3f);
    EXPECT_NEAR(stick->background()->position().y, START.y, 1e-3f);
    // A 500 px drag is five times the radius, so the handle stops at y 900.
    input->PointerMove(1, START + Vec2(0, -500));
    Frame();
    EXPECT_NEAR(stick->handle()->position().y, START.y - 100.f, 1e-3f);
    // Its circles do not make the area count as UI for the next finger.
    input->PointerDown(2, START);
    Frame();
    EXPECT_FALSE(input->FindFinger(1)->startedOverGui);
}

TEST_F(JoystickTest, AFingerOnAButtonOverTheAreaPressesTheButtonNotTheStick) {
    UIImage* pause = MakeImage(canvas, {100, 100}, {0, -300});  // over the area, around (360, 940)
    auto* button = pause->gameObject()->AddComponent<Button>();
    input->PointerDown(1, Vec2(360, 940));
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(JoystickTest, IgnoresFingersOutsideItsAreaAndStopsWhenItsCanvasTurnsOff) {
    input->PointerDown(1, Vec2(360, 200));  // upper half
    Frame();
    EXPECT_FALSE(stick->isHeld());
    input->PointerUp(1);
    Frame();

    input->PointerDown(2, START);
    Frame();
    input->PointerMove(2, START + Vec2(100, 0));
    Frame();
    EXPECT_EQ(stick->direction(), Vec2(1, 0));
    canvas->SetEnabled(false);
    // The finger is still down and this drag would read 0.9, so a zero direction shows the stick
    // let go when the canvas went off.
    input->PointerMove(2, START + Vec2(90, 0));
    Frame();
    EXPECT_EQ(stick->direction(), Vec2(0.f));
    EXPECT_FALSE(stick->isHeld());
    input->PointerUp(2);
    Frame();
    // A fresh press inside the area must not be taken either while the canvas stays off.
    input->PointerDown(3, START);
    Frame();
    EXPECT_FALSE(stick->isHeld());
}

TEST(JoystickContentTest, TheInputCanvasHasTwoStylesAndTheActiveOneAimsFromAnywhere) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    auto* input = rt.AddSubsystem(std::make_unique<InputSystem>());
    rt.AddSubsystem(std::make_unique<UISystem>());
    GameObject* canvas = Instantiate(*rt.assets().LoadTemplate("ui/input_canvas"));
    auto* a = canvas->transform()->Find("Joystick")->GetComponent<FloatingJoystick>();
    auto* b = canvas->transform()->Find("Joystick2")->GetComponent<FloatingJoystick>();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isActiveAndEnabled());
    EXPECT_FALSE(b->isActiveAndEnabled());

    input->PointerDown(1, Vec2(200, 300));
    rt.Frame(1.f / 60);
    EXPECT_TRUE(a->isHeld());
    EXPECT_FALSE(input->fingers()[0].startedOverGui);
    // Half deflection at 55 px means this style reaches full deflection at 110 px.
    input->PointerMove(1, Vec2(200, 300 - 55));
    rt.Frame(1.f / 60);
    EXPECT_NEAR(a->direction().y, 0.5f, 1e-4f);
    input->PointerUp(1);
    rt.Frame(1.f / 60);

    // The other style is chosen by activating its object instead.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    input->PointerDown(2, Vec2(600, 1200));
    rt.Frame(1.f / 60);
    EXPECT_FALSE(a->isHeld());
    EXPECT_TRUE(b->isHeld());
}
