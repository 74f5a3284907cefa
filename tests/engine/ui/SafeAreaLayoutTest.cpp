// The overlay's safe area: children lay out inside the screen's insets, backgrounds that ask for
// it reach past them to the screen's edges (only on the sides they touch), fixed-size cards
// shrink to the room they have, and a landscape window swaps in its own placement.
#include "UiFixture.h"
#include "engine/data/JsonVisitors.h"
#include "engine/ui/LandscapeLayout.h"

using namespace uitest;

namespace {
struct SafeAreaLayoutTest : UiFixture {};

void ExpectRect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}
void ExpectVec(const Vec2& a, const Vec2& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}
}  // namespace

// A 1440x3200 screen (scale 2, a canvas of 720x1600 units) with a notch of 200 px and a home bar
// of 100 px: the safe area is canvas y 50..1500, reference y 80..1240 (x the whole width).
TEST_F(SafeAreaLayoutTest, ChildrenAnchorInsideTheSafeAreaAndBackgroundsReachTheEdgesTheyTouch) {
    input->SetScreenSize(1440, 3200);
    input->SetSafeArea({200.f, 0.f, 100.f, 0.f});
    Canvas* canvas = MakeCanvas();
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, sizeDelta, position;
        bool toEdges;
        Vec2 screenMin, screenMax;
    };
    const Case cases[] = {
        {"a top-centre label", {0.5f, 1}, {0.5f, 1}, {100, 50}, {0, -25}, false, {310, 80}, {410, 120}},
        {"a bottom button", {0.5f, 0}, {0.5f, 0}, {100, 50}, {0, 25}, false, {310, 1200}, {410, 1240}},
        {"a stretched panel", {0, 0}, {1, 1}, {0, 0}, {0, 0}, false, {0, 80}, {720, 1240}},
        {"a dim", {0, 0}, {1, 1}, {0, 0}, {0, 0}, true, {0, 0}, {720, 1280}},
        {"a top strip's background: only its top goes up", {0, 1}, {1, 1}, {0, 100}, {0, -50}, true, {0, 0}, {720, 160}},
        {"a background clear of every edge stays", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, true,
         {310, 620}, {410, 700}},
    };
    for (const Case& c : cases) {
        RectTransform* r = MakeRect(canvas, c.sizeDelta, c.position, c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetExtendsToScreenEdges(c.toEdges);
        ExpectRect(r->ScreenRect(), c.screenMin, c.screenMax, c.what);
    }
    // The same through the frame's layout walk (the draw list and the touch areas use it).
    RectTransform* dim = MakeRect(canvas, {0, 0}, {0, 0}, {0, 0});
    dim->SetAnchorMax({1, 1});
    dim->SetExtendsToScreenEdges(true);
    auto* image = dim->gameObject()->AddComponent<UIImage>();
    Frame();
    EXPECT_EQ(ui->Raycast({360, 20}), image) << "the dim takes a touch over the notch";
}

TEST_F(SafeAreaLayoutTest, InsetsTakingMoreThanHalfASideAreScaledDownToHalf) {
    Screen s;
    s.width = 1000;
    s.height = 2000;
    s.safeArea = {1500.f, -20.f, 500.f, 100.f};
    const SafeInsets in = s.safeInsets();
    EXPECT_FLOAT_EQ(in.top, 750.f);
    EXPECT_FLOAT_EQ(in.bottom, 250.f);
    EXPECT_FLOAT_EQ(in.left, 100.f);
    EXPECT_FLOAT_EQ(in.right, 0.f);
}

TEST_F(SafeAreaLayoutTest, AFixedSizeCardShrinksAboutItsPivotToFitAndNeverGrows) {
    input->SetScreenSize(1280, 720);  // landscape: the canvas is 1280x720 units
    Canvas* canvas = MakeCanvas();
    RectTransform* card = MakeRect(canvas, {620, 940}, {0, 10});
    card->SetFitsInParent(true);
    // 350 units above the pivot, 470 wanted: drawn at 350/470 of its size, still about (640, 350).
    const Rect r = card->ScreenRect();  // reference pixels: x * 720/1280, y * 1280/720
    const float k = 350.f / 470.f;
    const float unitsToRefY = 1280.f / 720.f, unitsToRefX = 720.f / 1280.f;
    ExpectRect(r, {(640 - 310 * k) * unitsToRefX, 0}, {(640 + 310 * k) * unitsToRefX, (350 + 470 * k) * unitsToRefY},
               "shrunk card");
    input->SetScreenSize(720, 1280);
    ExpectRect(card->ScreenRect(), {50, 640 - 10 - 470}, {670, 640 - 10 + 470}, "room enough: its own size");
}

// By the shorter side, but a portrait window with too little height for the reference frame (a
// tablet, a notched 9:16 phone) is capped so the frame fits its safe area; FitReference always fits.
TEST_F(SafeAreaLayoutTest, TheScaleModesAgainstEveryShape) {
    Canvas* canvas = MakeCanvas();
    struct Case {
        int w, h;
        SafeInsets insets;
        float shorterSide, fitReference;
    };
    const Case cases[] = {{720, 1280, {}, 1.f, 1.f},
                          {1280, 720, {0, 96, 42, 96}, 1.f, 678.f / 1280.f},
                          {768, 1024, {}, 0.8f, 0.8f},
                          {720, 1280, {64, 0, 0, 0}, 1216.f / 1280.f, 1216.f / 1280.f},
                          {1080, 2400, {132, 0, 102, 0}, 1.5f, 1.5f}};
    for (const Case& c : cases) {
        input->SetScreenSize(c.w, c.h);
        input->SetSafeArea(c.insets);
        canvas->SetScaleMode(CanvasScaleMode::ShorterSide);
        EXPECT_NEAR(canvas->ScaleFactor(input->screen()), c.shorterSide, 1e-4f) << c.w << "x" << c.h;
        canvas->SetScaleMode(CanvasScaleMode::FitReference);
        EXPECT_NEAR(canvas->ScaleFactor(input->screen()), c.fitReference, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST_F(SafeAreaLayoutTest, ALandscapeWindowSwapsInItsOwnPlacementAndEachKeepsItsMoves) {
    Canvas* canvas = MakeCanvas();
    RectTransform* label = MakeRect(canvas, {200, 50}, {0, -100}, {0.5f, 1}, {0.5f, 1});
    auto* land = label->gameObject()->AddComponent<LandscapeLayout>();
    // In landscape: the top-right corner. (Set through the fields, as content does.)
    nlohmann::json j = {{"m_AnchorMin", {1, 1}}, {"m_AnchorMax", {1, 1}}, {"m_Pivot", {1, 1}},
                        {"m_SizeDelta", {200, 50}}, {"m_AnchoredPosition", {-20, -20}}, {"m_Scale", {0.7, 0.7, 1}}};
    ReadRecord(j, *land, "landscape placement");
    Frame();
    EXPECT_FALSE(land->landscapeApplied());
    ExpectVec(label->anchoredPosition(), {0, -100}, "portrait");

    input->SetScreenSize(1280, 720);
    Frame();
    EXPECT_TRUE(land->landscapeApplied());
    ExpectVec(label->anchorMin(), {1, 1}, "landscape anchors");
    ExpectVec(label->anchoredPosition(), {-20, -20}, "landscape position");
    ExpectVec(Vec2(label->transform()->localScale()), {0.7f, 0.7f}, "landscape scale");
    label->SetAnchoredPosition({-40, -20});  // code moves it while in landscape

    input->SetScreenSize(720, 1280);
    Frame();
    ExpectVec(label->anchorMin(), {0.5f, 1}, "portrait anchors back");
    ExpectVec(label->anchoredPosition(), {0, -100}, "portrait position back");
    ExpectVec(Vec2(label->transform()->localScale()), {1, 1}, "portrait scale back");
    input->SetScreenSize(1280, 720);
    Frame();
    ExpectVec(label->anchoredPosition(), {-40, -20}, "the landscape move kept");
}
