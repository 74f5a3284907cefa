/*
 * Checks the vertices, colours and batches that the UI system produces for small trees of
 * canvases, images and text. A test builds its tree with the fixture's helpers, runs Frame(), then
 * reads ui->drawList(), where a batch names a range of indices and the indices name vertices.
 * Expected positions are screen pixels with y growing downward, while the offsets given to the
 * helpers grow upward. Tests that change a tree run another Frame() before they read the list
 * again.
 */
#include <algorithm>
#include <limits>

#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
struct DrawListTest : UiFixture {
    // Pixel bounds of the vertices of one batch.
    static Rect Bounds(const UIDrawList& list, const UIDrawBatch& b) {
        // Starts inside out, so the first vertex replaces both corners. A batch with no indices
        // returns this inverted rect, which matches no expected bounds.
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            // firstIndex counts into the index list, not the vertices, so the position has to be
            // looked up through indices.
            r.min = glm::min(r.min, list.vertices[list.indices[i]].position);
            r.max = glm::max(r.max, list.vertices[list.indices[i]].position);
        }
        return r;
    }
    // Takes in the vertices of the whole list, whichever image they came from, so a caller that
    // wants the bounds of one image must have only that image alive.
    static Rect Bounds(const UIDrawList& list) {
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const UIVertex& v : list.vertices) {
            r.min = glm::min(r.min, v.position);
            r.max = glm::max(r.max, v.position);
        }
        return r;
    }
};
}  // namespace

// The canvas is scaled by 2 here: 100x50 units become 200x100 pixels. The offset (20, -30) from
// the top-left corner puts the near corner at (40, 60), and adding the size gives (240, 160).
TEST_F(DrawListTest, AnImageAtAnAnchorCoversItsPixelsOnAScaledScreen) {
    input->SetScreenSize(1440, 2560);
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect(canvas, {100, 50}, {20, -30}, {0, 1}, {0, 1});  // top-left corner
    r->gameObject()->AddComponent<UIImage>()->SetColor(Vec4(1, 0, 0, 1));
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    EXPECT_EQ(list.batches[0].indexCount, 6u);
    const Rect px = Bounds(list, list.batches[0]);
    EXPECT_EQ(px.min, Vec2(40, 60));
    EXPECT_EQ(px.max, Vec2(240, 160));
    EXPECT_EQ(list.vertices[0].color, Vec4(1, 0, 0, 1));
}

// The canvas with sort order 2 is made first, so creation order alone would put blue at the front
// of the list. With four vertices to a quad, red takes 0 to 3, its green child 4 to 7 and blue 8
// to 11.
TEST_F(DrawListTest, OrderIsCanvasSortOrderThenHierarchyAndAlphaMultipliesDown) {
    Canvas* top = MakeCanvas("Top", 2);
    Canvas* bottom = MakeCanvas("Bottom", 1);
    MakeImage(top, {10, 10}, {0, 0}, Vec4(0, 0, 1, 1));
    auto* group = bottom->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    UIImage* parent = MakeImage(bottom, {10, 10}, {0, 0}, Vec4(1, 0, 0, 1));
    // This group sits on the red image itself and counts for it as well as for its child: 0.5 from
    // the canvas times 0.5 here gives both an alpha of 0.25.
    parent->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage(parent, {10, 10}, {0, 0}, Vec4(0, 1, 0, 1));
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].color, Vec4(1, 0, 0, 0.25f));  // bottom canvas first
    EXPECT_EQ(list.vertices[4].color, Vec4(0, 1, 0, 0.25f));  // child after its parent
    EXPECT_EQ(list.vertices[8].color, Vec4(0, 0, 1, 1));
    EXPECT_EQ(list.batches.size(), 1u);  // untextured panels share one batch
}

TEST_F(DrawListTest, FillsAndRoundedCornersStayInsideTheirPart) {
    struct Case {
        const char* what;
        ImageType type;
        FillMethod method;
        float amount;
        int origin;
        float radius;
        Rect bounds;  // pixels of the 200x100 image centred at (360, 640)
    };
    const Rect full{{260, 590}, {460, 690}};
    // The first row sets an amount of 0.3 and still expects the full rect, because a Simple image
    // ignores its fill. Horizontal origin 0 is the left and 1 the right: a quarter of 200 pixels
    // is 50, so the part starts at 460 - 50 = 410. Radial fills turn clockwise, from the top with
    // origin 2 and from the bottom with origin 0, so half from the bottom is the left half.
    const Case cases[] = {
        {"simple", ImageType::Simple, FillMethod::Horizontal, 0.3f, 0, 0.f, full},
        {"half from the left",
         ImageType::Filled,
         FillMethod::Horizontal,
         0.5f,
         0,
         0.f,
         {{260, 590}, {360, 690}}},
        {"quarter from the right",
         ImageType::Filled,
         FillMethod::Horizontal,
         0.25f,
         1,
         0.f,
         {{410, 590}, {460, 690}}},
        {"half from the bottom",
         ImageType::Filled,
         FillMethod::Vertical,
         0.5f,
         0,
         0.f,
         {{260, 640}, {460, 690}}},
        {"radial quarter from the top, clockwise",
         ImageType::Filled,
         FillMethod::Radial360,
         0.25f,
         2,
         0.f,
         {{360, 590}, {460, 640}}},
        {"radial half from the bottom",
         ImageType::Filled,
         FillMethod::Radial360,
         0.5f,
         0,
         0.f,
         {{260, 590}, {360, 690}}},
        {"rounded", ImageType::Simple, FillMethod::Horizontal, 1.f, 0, 20.f, full},
        {"rounded, filled to 60%",
         ImageType::Filled,
         FillMethod::Horizontal,
         0.6f,
         0,
         20.f,
         {{260, 590}, {380, 690}}},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        UIImage* image = MakeImage(canvas, {200, 100});
        image->SetType(c.type);
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        image->SetFillOrigin(c.origin);
        image->SetCornerRadius(c.radius);
        Frame();
        const Rect b = Bounds(ui->drawList());
        // Compared with a tolerance, since fill cuts and corner arcs come from float arithmetic
        // and need not land exactly on whole pixels.
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 0.01f) << c.what;
        EXPECT_NEAR(b.min.y, c.bounds.min.y, 0.01f) << c.what;
        EXPECT_NEAR(b.max.x, c.bounds.max.x, 0.01f) << c.what;
        EXPECT_NEAR(b.max.y, c.bounds.max.y, 0.01f) << c.what;
        if (c.radius > 0.f) {
            // No vertex sits on the cut-off corner itself.
            for (const UIVertex& v : ui->drawList().vertices) EXPECT_NE(v.position, c.bounds.min) << c.what;
        }
        // Bounds() reads the whole list, so this image must be gone before the next case. Destroy
        // takes effect during a frame, hence the extra Frame().
        Destroy(canvas->gameObject());
        Frame();
    }
}

// Two separate reasons to draw nothing: the first image is opaque but filled to zero, the second
// has its full size but an alpha of 0.
TEST_F(DrawListTest, EmptyFillAndInvisibleImagesDrawNothing) {
    Canvas* canvas = MakeCanvas();
    UIImage* a = MakeImage(canvas, {10, 10});
    a->SetType(ImageType::Filled);
    a->SetFillAmount(0.f);
    MakeImage(canvas, {10, 10}, {0, 0}, Vec4(1, 1, 1, 0));
    Frame();
    EXPECT_TRUE(ui->drawList().indices.empty());
}

// The last image has no texture, like the first, yet cannot join its batch: the text between them
// has to be drawn in between. The first quad uses indices 0 to 5, so the text starts at 6.
TEST_F(DrawListTest, TextureChangesStartNewBatches) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas, {10, 10});
    auto* label = MakeRect(canvas, {200, 50})->gameObject()->AddComponent<Text>();
    label->SetText("Go");
    MakeImage(canvas, {10, 10});
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    ASSERT_NE(list.batches[1].texture, nullptr);
    EXPECT_EQ(list.batches[2].texture, nullptr);
    EXPECT_EQ(list.batches[1].firstIndex, 6u);
}

TEST_F(DrawListTest, SpriteUvsCoverThePictureAndPreserveAspectKeepsItsShape) {
    auto sprite = std::make_shared<Image>();
    sprite->width = 2;
    sprite->height = 1;
    // Two pixels by one, at four values a pixel, make 8.
    sprite->pixels.assign(8, 255);
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage(canvas, {100, 100});
    image->SetSprite(sprite);
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, sprite);
    EXPECT_EQ(list.vertices[0].uv, Vec2(0, 1));  // lower left of the rect: last row of the picture
    EXPECT_EQ(list.vertices[2].uv, Vec2(1, 0));
    EXPECT_EQ(Bounds(list).size(), Vec2(100, 100));
    // The picture is twice as wide as high, so in a 100x100 rect it keeps the width and halves the
    // height to 50, still centred on the rect.
    image->SetPreserveAspect(true);
    Frame();
    EXPECT_EQ(Bounds(ui->drawList()).size(), Vec2(100, 50));
    EXPECT_EQ(Bounds(ui->drawList()).center(), Vec2(360, 640));
}

TEST_F(DrawListTest, NonsenseSizesDrawNothingOrSomethingButNeverCrash) {
    Canvas* canvas = MakeCanvas();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Empty, negative, not a number and huge: 1e30 squared already overflows a float to infinity.
    // The trees of the four sizes stay on one canvas and go through the single Frame() below
    // together.
    for (const Vec2 size : {Vec2(0, 0), Vec2(-50, 20), Vec2(nan, 10), Vec2(1e30f, 1e30f)}) {
        UIImage* image = MakeImage(canvas, size);
        image->SetCornerRadius(1e20f);
        image->SetType(ImageType::Filled);
        image->SetFillMethod(FillMethod::Radial360);
        image->SetFillAmount(0.5f);
        image->SetFillOrigin(9);
        auto* text = MakeRect(canvas, size)->gameObject()->AddComponent<Text>();
        // The first two bytes can never occur in UTF-8, and the last two begin a three-byte
        // character that the string ends before completing.
        text->SetText("\xff\xfe bad utf-8 \xe2\x82");
        text->SetFontSize(nan);
        text->SetBestFit(true, 1, 1e9f);
        auto* grid = MakeRect(canvas, size)->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize(Vec2(0.f));
        MakeRect(grid, {1, 1});
    }
    Frame();
    // The answer is dropped on purpose: this only sends a hit test through the same rects. The
    // test passes by reaching its end.
    ui->IsPointerOverUI(Vec2(360, 640));
    SUCCEED();
}
