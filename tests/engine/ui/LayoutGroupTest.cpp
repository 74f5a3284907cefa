/*
 * Checks that row, column and grid groups put their children at worked-out screen positions, and
 * that a slider turns values into a fill width and drags into values. Groups are configured first
 * and a frame is run before the children's rects are read, since the layout happens in the frame.
 * The table tests build a new canvas per case and destroy it afterwards, refilling the shared list
 * of children.
 */
#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Slider.h"

using namespace uitest;

namespace {
// A 300x200 group centred on screen: x 210..510, y 540..740 in reference pixels.
struct LayoutGroupTest : UiFixture {
    // Appends to kids without emptying it, so a test that calls this again must clear the list
    // first or its indices point at the earlier group's children. The group's parent is a canvas
    // made here, which is what the tests destroy.
    template <class G>
    G* MakeGroup(int children, Vec2 childSize = {50, 40}) {
        RectTransform* r = MakeRect(MakeCanvas(), {300, 200});
        auto* g = r->gameObject()->AddComponent<G>();
        for (int i = 0; i < children; ++i) kids.push_back(MakeRect(r, childSize));
        return g;
    }
    Vec2 TopLeft(int i) { return kids[static_cast<size_t>(i)]->ScreenRect().min; }
    Vec2 Size(int i) { return kids[static_cast<size_t>(i)]->ScreenRect().size(); }
    std::vector<RectTransform*> kids;
};
}  // namespace

TEST_F(LayoutGroupTest, HorizontalAndVerticalPlaceChildrenWithSpacingPaddingAndAlignment) {
    struct Case {
        const char* what;
        bool vertical;
        UIAnchor align;
        Vec2 first, second;  // top-left corners
    };
    // Padding 10 all round, spacing 5, children 50x40.
    const Case cases[] = {
        {"row, upper left", false, UIAnchor::UpperLeft, {220, 550}, {275, 550}},
        {"row, middle center", false, UIAnchor::MiddleCenter, {307.5f, 620}, {362.5f, 620}},
        {"row, lower right", false, UIAnchor::LowerRight, {395, 690}, {450, 690}},
        {"column, upper left", true, UIAnchor::UpperLeft, {220, 550}, {220, 595}},
        {"column, lower center", true, UIAnchor::LowerCenter, {335, 645}, {335, 690}},
    };
    for (const Case& c : cases) {
        kids.clear();
        LinearLayoutGroup* g = c.vertical ? static_cast<LinearLayoutGroup*>(MakeGroup<VerticalLayoutGroup>(2))
                                          : MakeGroup<HorizontalLayoutGroup>(2);
        g->SetPadding({10, 10, 10, 10});
        g->SetSpacing(5);
        g->SetChildAlignment(c.align);
        Frame();
        EXPECT_NEAR(TopLeft(0).x, c.first.x, 0.01f) << c.what;
        EXPECT_NEAR(TopLeft(0).y, c.first.y, 0.01f) << c.what;
        EXPECT_NEAR(TopLeft(1).x, c.second.x, 0.01f) << c.what;
        EXPECT_NEAR(TopLeft(1).y, c.second.y, 0.01f) << c.what;
        EXPECT_EQ(Size(0), Vec2(50, 40)) << c.what;
        Destroy(g->gameObject()->parent());
        Frame();
    }
}

TEST_F(LayoutGroupTest, ChildControlSharesTheLengthAndFillsTheBreadthAndSkipsInactiveChildren) {
    auto* g = MakeGroup<HorizontalLayoutGroup>(3);
    g->SetSpacing(10);
    g->SetChildControl(true, true);
    kids[1]->gameObject()->SetActive(false);
    Frame();
    // Two active children share 300 - 10 = 290, which is 145 for one, and take the full height of
    // 200. Counting the inactive child would give (300 - 20) / 3 instead.
    EXPECT_EQ(Size(0), Vec2(145, 200));
    EXPECT_NEAR(TopLeft(2).x, 210 + 155, 0.01f);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCellsByConstraint) {
    struct Case {
        GridConstraint constraint;
        int count;
        Vec2 fifth;  // top-left of the fifth child
    };
    // Cells 60x50 with spacing 10: a flexible grid fits 4 columns in 300.
    const Case cases[] = {
        {GridConstraint::Flexible, 0, {210, 600}},
        {GridConstraint::FixedColumnCount, 2, {210, 660}},
        {GridConstraint::FixedRowCount, 2, {280, 600}},  // two rows need three columns
    };
    for (const Case& c : cases) {
        kids.clear();
        auto* g = MakeGroup<GridLayoutGroup>(5);
        g->SetCellSize({60, 50});
        g->SetSpacing({10, 10});
        g->SetConstraint(c.constraint, c.count);
        Frame();
        EXPECT_EQ(TopLeft(4), c.fifth) << static_cast<int>(c.constraint);
        // The cell size replaces the 50x40 the children were made with.
        EXPECT_EQ(Size(4), Vec2(60, 50));
        Destroy(g->gameObject()->parent());
        Frame();
    }
}

TEST_F(LayoutGroupTest, SliderShowsItsValueAndTakesItFromADrag) {
    RectTransform* r = MakeRect(MakeCanvas(), {400, 40});  // x 160..560
    r->gameObject()->AddComponent<UIImage>();
    auto* slider = r->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(r, {0, 0});
    fill->gameObject()->AddComponent<UIImage>();
    slider->SetFillRect(fill);
    slider->SetRange(10, 20);
    float heard = 0.f;
    slider->AddListener([&](float v) { heard = v; });
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    // The listener has run by the time SetValue returns, with no frame in between.
    EXPECT_FLOAT_EQ(heard, 12.5f);
    Frame();
    // A quarter of the 400 px track, although the fill was made with size zero.
    EXPECT_NEAR(fill->ScreenRect().width(), 100.f, 0.01f);
    // Values past the range are clamped to its end.
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 20.f);
    slider->SetWholeNumbers(true);
    input->PointerDown(1, Vec2(160 + 0.62f * 400, 640));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 16.f);  // 16.2 rounded
    // The drag goes on outside the slider's rect, and the value stops at the minimum.
    input->PointerMove(1, Vec2(100, 640));   // past the left end
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
}
