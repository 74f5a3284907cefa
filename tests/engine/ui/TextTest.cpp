#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
struct TextTest : UiFixture {
    Text* MakeText(const std::string& s, Vec2 size = {400, 200}) {
        auto* t = MakeRect(MakeCanvas(), size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
    static Rect Bounds(const std::vector<Text::GlyphQuad>& quads) {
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
    for (size_t i = 3; i < atlas->pixels.size(); i += 4) inked += atlas->pixels[i] > 128;
    EXPECT_GT(inked, 100);
    EXPECT_EQ(list.vertices[0].color, t->color());
}

TEST_F(TextTest, AlignmentMovesTheBlockInsideTheRect) {
    struct Case {
        TextAnchor anchor;
        Vec2 side;  // -1 towards min, 0 centred, +1 towards max, per axis
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {-1, 1}},   {TextAnchor::MiddleCenter, {0, 0}}, {TextAnchor::LowerRight, {1, -1}},
        {TextAnchor::MiddleLeft, {-1, 0}},  {TextAnchor::UpperRight, {1, 1}},
    };
    for (const Case& c : cases) {
        Text* t = MakeText("Hi");
        t->SetAlignment(c.anchor);
        const Rect rect = t->GetComponent<RectTransform>()->rect();
        const Rect b = Bounds(t->Layout(rect, 1.f));
        const Vec2 gapMin = b.min - rect.min, gapMax = rect.max - b.max;
        for (int axis = 0; axis < 2; ++axis) {
            const float gap = c.side[axis] < 0 ? gapMin[axis] : c.side[axis] > 0 ? gapMax[axis] : 0.f;
            EXPECT_LT(gap, 10.f) << static_cast<int>(c.anchor) << " axis " << axis;
            if (c.side[axis] == 0) {
                EXPECT_NEAR(gapMin[axis], gapMax[axis], 8.f) << static_cast<int>(c.anchor) << " axis " << axis;
            } else {
                EXPECT_GT(c.side[axis] < 0 ? gapMax[axis] : gapMin[axis], 100.f) << static_cast<int>(c.anchor);
            }
        }
    }
}

TEST_F(TextTest, WrapBreaksAtSpacesAndBestFitShrinksToFit) {
    Text* t = MakeText("one two three four five six", {200, 300});
    t->SetFontSize(36);
    const Rect rect = t->GetComponent<RectTransform>()->rect();
    t->SetWrap(false);
    const Rect oneLine = Bounds(t->Layout(rect, 1.f));
    EXPECT_GT(oneLine.width(), rect.width());
    t->SetWrap(true);
    const Rect wrapped = Bounds(t->Layout(rect, 1.f));
    EXPECT_LE(wrapped.width(), rect.width());
    EXPECT_GT(wrapped.height(), 2.f * oneLine.height());

    t->SetWrap(false);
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
