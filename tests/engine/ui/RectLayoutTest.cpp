#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"

using namespace uitest;

namespace {
struct RectLayoutTest : UiFixture {};

void ExpectNear(const Vec2& a, const Vec2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}
}  // namespace

// A 400x200 panel in the middle of the 720x1280 screen spans x 160..560, y 540..740 (y down).
TEST_F(RectLayoutTest, AnchorsPivotSizeAndOffsetGiveTheScreenRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Vec2 screenMin, screenMax;  // reference pixels, top left origin
    };
    const Case cases[] = {
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {170, 670}, {270, 720}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {170, 550}, {550, 730}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}, {510, 540}, {560, 590}},
        {"above the top edge", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {100, 40}, {0, 10}, {310, 490}, {410, 530}},
        {"stretched across, moved down",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 60},
         {0, -30},
         {160, 640},
         {560, 700}},
    };
    // The same reference rects on a screen twice the size: the canvas scales, the layout does not.
    for (const Vec2 screen : {Vec2(720, 1280), Vec2(1440, 2560)}) {
        input->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Canvas* canvas = MakeCanvas();
        RectTransform* panel = MakeRect(canvas, {400, 200});
        for (const Case& c : cases) {
            RectTransform* child = MakeRect(panel, c.sizeDelta, c.position, c.anchorMin, c.pivot);
            child->SetAnchorMax(c.anchorMax);
            const Rect r = child->ScreenRect();
            ExpectNear(r.min, c.screenMin, c.what);
            ExpectNear(r.max, c.screenMax, c.what);
            EXPECT_TRUE(child->ContainsScreenPoint(r.center())) << c.what;
            EXPECT_FALSE(child->ContainsScreenPoint(r.max + Vec2(1.f))) << c.what;
        }
        Destroy(canvas->gameObject());
        Frame();
    }
}

TEST_F(RectLayoutTest, ScaleAndRotationComeFromTheTransformAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r =
        MakeRect(canvas, {100, 50}, {0, 0}, {0.5f, 0.5f}, {0, 0});  // pivot lower left at centre
    r->transform()->SetLocalScale(Vec3(2.f, 2.f, 1.f));
    ExpectNear(r->ScreenRect().min, {360, 540}, "scaled");
    ExpectNear(r->ScreenRect().max, {560, 640}, "scaled");
    r->transform()->SetLocalScale(Vec3(1.f));
    r->transform()->SetLocalEulerAngles(Vec3(0, 0, 90));  // counter-clockwise on screen
    ExpectNear(r->ScreenRect().min, {310, 540}, "rotated");
    ExpectNear(r->ScreenRect().max, {360, 640}, "rotated");
}

TEST_F(RectLayoutTest, PositionIsThePivotsScreenPointAndCanBeSet) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, {400, 200}, {0, 100});
    RectTransform* r = MakeRect(panel, {10, 10}, {0, 0}, {0, 1});
    ExpectNear(r->position(), {160, 440}, "upper-left anchor of the panel");
    r->SetPosition(Vec2(100, 1000));
    ExpectNear(r->position(), {100, 1000}, "after SetPosition");
    Frame();  // the layout also puts the object's Transform on its screen point
    ExpectNear(Vec2(r->transform()->position()), {100, 1000}, "Transform");
}

TEST_F(RectLayoutTest, MatchWidthOrHeightPicksTheScaleOnAnotherAspect) {
    input->SetScreenSize(1080, 2400);  // taller than the reference
    Canvas* canvas = MakeCanvas();
    struct Case {
        float match, scale;
        Vec2 size;
    };
    const Case cases[] = {{0.f, 1.5f, {720, 1600}}, {1.f, 1.875f, {576, 1280}}};
    canvas->SetScaleMode(CanvasScaleMode::MatchWidthOrHeight);
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(input->screen()), c.scale, 1e-4f);
        ExpectNear(canvas->Size(input->screen()), c.size, "canvas size");
    }
}

TEST_F(RectLayoutTest, MovingTheTransformOfAnOverlayObjectMovesItsRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, {400, 200});
    RectTransform* child = MakeRect(panel, {10, 10}, {50, 0});
    Frame();
    ExpectNear(Vec2(child->transform()->position()), {410, 640}, "mirrored");
    child->transform()->SetPosition(Vec3(100, 200, 0));  // as code that thinks in screen points does
    Frame();
    ExpectNear(child->position(), {100, 200}, "taken by the rect");
    ExpectNear(Vec2(child->transform()->position()), {100, 200}, "kept");
    // A parent that moves by its anchored position takes the child along.
    panel->SetAnchoredPosition(Vec2(0, -100));
    Frame();
    ExpectNear(child->position(), {100, 300}, "followed its parent");
    ExpectNear(Vec2(child->transform()->position()), {100, 300}, "mirrored again");
}

// A panel that pops in from scale 0 (a scale-in transition's first frame) must not leave its
// children without a place once it has grown.
TEST_F(RectLayoutTest, ChildrenOfAPanelScaledToZeroComeBackWhenItGrows) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, {400, 200});
    RectTransform* child = MakeRect(panel, {10, 10}, {50, 0});
    panel->transform()->SetLocalScale(Vec3(0.f));
    Frame();
    Frame();
    panel->transform()->SetLocalScale(Vec3(1.f));
    Frame();
    ExpectNear(child->position(), {410, 640}, "back in its place");
    ExpectNear(Vec2(child->transform()->position()), {410, 640}, "mirrored");
}
