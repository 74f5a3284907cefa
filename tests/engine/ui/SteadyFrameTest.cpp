// Counts heap allocations around whole frames: a running screen must not allocate per frame.
#include "UiFixture.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"

using namespace uitest;

namespace {
struct SteadyFrameTest : UiFixture {};
}  // namespace

// Puts a layout row, rounded images, a radial fill, a button, outlined text and a joystick on one
// canvas, so a single count covers the work they all do in a running frame.
TEST_F(SteadyFrameTest, ASteadyFrameOfUiAndTouchesAllocatesNothing) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    RectTransform* row = MakeRect(canvas, {600, 100}, {0, 400});
    row->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(4);
    for (int i = 0; i < 5; ++i) MakeImage(row, {60, 60})->SetCornerRadius(12);
    UIImage* bar = MakeImage(canvas, {400, 30}, {0, 300});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Radial360);
    bar->SetFillAmount(0.6f);
    bar->gameObject()->AddComponent<Button>();
    auto* label = MakeRect(canvas, {400, 80}, {0, 200})->gameObject()->AddComponent<Text>();
    label->SetText("Level 7");
    label->SetOutlineWidth(2);
    // Centred 300 below the middle of the 720 by 1280 screen, the area spans y 640 to 1240, so the
    // finger at y 1000 lands inside it and stays down through the counted frames.
    RectTransform* area = MakeRect(canvas, {720, 600}, {0, -300});
    area->gameObject()->AddComponent<FloatingJoystick>();

    // Warm up: the first frames size every buffer and rasterise the letters.
    input->PointerDown(1, Vec2(360, 1000));
    for (int i = 0; i < 5; ++i) {
        input->PointerMove(1, Vec2(360.f + i, 1000));
        Frame();
    }
    const allocation_counter::Scope steady;
    for (int i = 0; i < 30; ++i) {
        // x cycles through 360, 370 and so on up to 420, which gives the joystick a new finger
        // position in each counted frame.
        input->PointerMove(1, Vec2(360.f + (i % 7) * 10.f, 1000));
        Frame();
    }
    // A single allocation in these 30 frames is enough to fail.
    EXPECT_EQ(steady.count(), 0);
}
