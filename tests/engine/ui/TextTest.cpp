/*
 * Checks how a string becomes coloured, textured quads: glyph placement, wrapping, size fitting,
 * outlines and a font atlas that grows while in use. Some tests call Layout directly with a rect
 * and a scale of 1 and measure the returned quads; the others run a frame and read the UI system's
 * draw list. Settings go on the label before either step. The atlas change counter belongs to Font
 * and not to a label, so it is compared with an earlier reading.
 */
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
struct TextTest : UiFixture {
    // Each call makes a canvas of its own, so several labels in one test never share a parent.
    Text* MakeText(const std::string& s, Vec2 size = {400, 200}) {
        auto* t = MakeRect(MakeCanvas(), size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
    static Rect Bounds(const std::vector<Text::GlyphQuad>& quads) {
        // Starts inside out, so the first quad replaces both corners. An empty list returns this
        // inverted box, with min above max.
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const auto& q : quads) {
            r.min = glm::min(r.min, q.min);
            r.max = glm::max(r.max, q.max);
        }
        return r;
    }
};
}  // namespace

TEST_F(TextTest, LettersBecomeTexturedQuadsFromTheAtlas) {
    Text* t = MakeText("Level 12");
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].indexCount, 7u * 6u);  // seven letters, the space has none
    const auto& atlas = list.batches[0].texture;
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->version, 1u);
    // Every letter's texels were drawn into the atlas.
    int inked = 0;
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 reads alpha
    // alone; over 128 counts as solid ink.
    for (size_t i = 3; i < atlas->pixels.size(); i += 4) inked += atlas->pixels[i] > 128;
    EXPECT_GT(inked, 100);
    EXPECT_EQ(list.vertices[0].color, t->color());
}

TEST_F(TextTest, AlignmentMovesTheBlockInsideTheRect) {
    struct Case {
        UIAnchor anchor;
        Vec2 side;  // -1 towards min, 0 centred, +1 towards max, per axis
    };
    const Case cases[] = {
        {UIAnchor::UpperLeft, {-1, 1}},  {UIAnchor::MiddleCenter, {0, 0}}, {UIAnchor::LowerRight, {1, -1}},
        {UIAnchor::MiddleLeft, {-1, 0}}, {UIAnchor::UpperRight, {1, 1}},
    };
    for (const Case& c : cases) {
        Text* t = MakeText("Hi");
        t->SetAlignment(c.anchor);
        const Rect rect = t->GetComponent<RectTransform>()->rect();
        const Rect b = Bounds(t->Layout(rect, 1.f));
        const Vec2 gapMin = b.min - rect.min, gapMax = rect.max - b.max;
        for (int axis = 0; axis < 2; ++axis) {
            // Picks the gap on the side the text should touch. UpperLeft is {-1, 1}: gapMin on x
            // and gapMax on y, since y grows upwards here. A centred axis gets 0 and is judged by
            // comparing both gaps below.
            const float gap = c.side[axis] < 0 ? gapMin[axis] : c.side[axis] > 0 ? gapMax[axis] : 0.f;
            EXPECT_LT(gap, 10.f) << static_cast<int>(c.anchor) << " axis " << axis;
            if (c.side[axis] == 0) {
                EXPECT_NEAR(gapMin[axis], gapMax[axis], 8.f)
                    << static_cast<int>(c.anchor) << " axis " << axis;
            } else {
                // The opposite gap must be large too, or a block filling the rect would pass. The
                // rect is 400 by 200, so the text has to stay under 100 high.
                EXPECT_GT(c.side[axis] < 0 ? gapMax[axis] : gapMin[axis], 100.f)
                    << static_cast<int>(c.anchor);
            }
        }
    }
}

TEST_F(TextTest, WrapBreaksAtSpacesAndBestFitShrinksToFit) {
    Text* t = MakeText("one two three four five six", {200, 300});
    t->SetFontSize(36);
    const Rect rect = t->GetComponent<RectTransform>()->rect();
    // The unwrapped line is measured first because its height is the yardstick for the wrapped
    // block.
    t->SetWrap(false);
    const Rect oneLine = Bounds(t->Layout(rect, 1.f));
    EXPECT_GT(oneLine.width(), rect.width());
    t->SetWrap(true);
    const Rect wrapped = Bounds(t->Layout(rect, 1.f));
    EXPECT_LE(wrapped.width(), rect.width());
    EXPECT_GT(wrapped.height(), 2.f * oneLine.height());

    t->SetWrap(false);
    // With wrapping off again, a smaller size is the way to fit six words into 200 units. The
    // Layout call below is enough to bring shownFontSize up to date; no frame runs in this test.
    t->SetBestFit(true, 8, 60);
    const Rect fitted = Bounds(t->Layout(rect, 1.f));
    EXPECT_LT(t->shownFontSize(), 36.f);
    EXPECT_LE(fitted.width(), rect.width() + 1.f);
}

TEST_F(TextTest, OutlineDrawsEightCopiesBehindTheLetters) {
    Text* t = MakeText("A");
    Frame();
    ASSERT_EQ(ui->drawList().vertices.size(), 4u);
    t->SetOutlineWidth(2.f);
    t->SetOutlineColor(Vec4(0, 0, 0, 1));
    Frame();
    const UIDrawList& list = ui->drawList();
    // Nine copies of one four-vertex quad make 36. The outline fills vertices 0 to 31 and the
    // letter itself starts at 32, so it is drawn last and lies on top.
    ASSERT_EQ(list.vertices.size(), 36u);
    EXPECT_EQ(list.vertices[0].color, Vec4(0, 0, 0, 1));
    EXPECT_EQ(list.vertices[32].color, t->color());
}

TEST_F(TextTest, ABrokenFontSettingIsRefusedAndDrawsNothing) {
    Text* t = MakeText("x");
    t->SetFontFile("/nonexistent/font.ttf");
    Frame();
    EXPECT_TRUE(ui->drawList().vertices.empty());
    EXPECT_EQ(Font::Get("/nonexistent/font.ttf"), nullptr);
}

TEST_F(TextTest, LettersStillSampleTheirOwnTexelsAfterTheAtlasGrows) {
    // Many sizes in one frame overflow the first atlas; earlier labels must not keep stale UVs.
    std::vector<Text*> labels;
    // Sizes 20 to 120 in steps of 4 give 26 labels, and with four characters each, 104 quads.
    for (int size = 20; size <= 120; size += 4) {
        Text* t = MakeText("Wg@%", {600, 200});
        t->SetFontSize(static_cast<float>(size));
        labels.push_back(t);
    }
    const uint64_t grewBefore = Font::AtlasChanges();
    Frame();
    EXPECT_GT(Font::AtlasChanges(), grewBefore);
    const UIDrawList& list = ui->drawList();
    ASSERT_FALSE(list.batches.empty());
    const auto& atlas = list.batches[0].texture;
    ASSERT_NE(atlas, nullptr);
    size_t checked = 0;
    for (size_t v = 0; v + 3 < list.vertices.size(); v += 4) {
        // A quad's UV box, in atlas texels, must hold ink and stay inside the atlas.
        const Vec2 a = list.vertices[v + 3].uv * Vec2(atlas->width, atlas->height);  // top left
        // UVs are fractions of the atlas size, so growth changes them: texel 128 is 0.25 in an
        // atlas 512 wide but 0.125 in one 1024 wide. Multiplying by the final size shows where
        // each quad really samples.
        const Vec2 b = list.vertices[v + 1].uv * Vec2(atlas->width, atlas->height);  // bottom right
        ASSERT_LE(b.y, static_cast<float>(atlas->height));
        int ink = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                ink += atlas->pixels[(static_cast<size_t>(y) * atlas->width + x) * 4 + 3] > 0;
        EXPECT_GT(ink, 0) << "quad " << v / 4;
        ++checked;
    }
    // Makes sure no glyph was dropped on the way: 26 labels times 4 is 104.
    EXPECT_EQ(checked, labels.size() * 4);
}
