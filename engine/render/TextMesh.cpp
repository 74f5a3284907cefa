/*
 * Lays out text as textured quads from a font atlas, in the object's plane or facing the camera.
 * Size measures the whole block, and AppendGeometry uses that to place it by its anchor, then
 * aligns each line within it. Glyph metrics are in atlas pixels, scaled so that one line is
 * characterSize high. Both methods get the font through Atlas.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/FontAtlas.h"

namespace engine {

ENGINE_COMPONENT(TextMesh)

const FontAtlas& TextMesh::Atlas() const {
    // Looks the font up again only when its name has changed since the last call, so `font` can be
    // assigned freely.
    if (!m_atlas || m_atlasFont != font) {
        m_atlas = FontAtlas::Get(font);
        m_atlasFont = font;
    }
    return *m_atlas;
}

Vec2 TextMesh::Size() const {
    const FontAtlas& a = Atlas();
    const float scale = characterSize / a.lineHeight();
    float widest = 0.f;
    int lines = 1;
    size_t start = 0;
    // i runs one past the last character so the final line is closed too. A trailing newline
    // counts: "ab\n" is two lines high, and empty text is one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, a.MeasureLine(text, start, i));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    return Vec2(widest * scale, static_cast<float>(lines) * characterSize);
}

void TextMesh::AppendGeometry(GeometryBuffer& out, const ViewInfo& view) {
    if (text.empty()) return;
    const FontAtlas& a = Atlas();
    const Transform* t = transform();
    const Vec3 scale3 = t->lossyScale();
    const Vec3 right = (billboard ? view.right : t->right()) * scale3.x;
    const Vec3 up = (billboard ? view.up : t->up()) * scale3.y;
    const Vec3 origin = t->position();
    const float px = characterSize / a.lineHeight();  // world units per atlas pixel
    const Vec2 size = Size();

    // Anchor values run row by row, three to a row: 5 gives column 2 and row 1, so the block ends
    // at the origin horizontally and is centred on it vertically.
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float left = col == 0 ? 0.f : (col == 1 ? -size.x * 0.5f : -size.x);
    const float top = row == 0 ? 0.f : (row == 1 ? size.y * 0.5f : size.y);

    out.Begin(a.image(), BlendMode::Alpha, view.Depth(origin));
    // Outline: the text stamped around itself in the outline colour, then the text on top.
    static const Vec2 RING[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                 {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    const bool outlined = outlineColor.w > 0.f && outlineWidth > 0.f;
    const int passes = outlined ? 9 : 1;
    // The eight shifted copies must come before the text itself, since all go into one batch and
    // later quads cover earlier ones.
    for (int pass = 0; pass < passes; ++pass) {
        const bool isOutline = outlined && pass < 8;
        // outlineWidth is a fraction of the character size: 0.1 at size 2 shifts by 0.2 units
        // before the object's scale.
        const Vec2 shift = isOutline ? RING[pass] * (outlineWidth * characterSize) : Vec2(0.f);
        // Multiplying by the text's alpha makes the outline fade out together with the text.
        const Vec4 c = isOutline ? Vec4(Vec3(outlineColor), outlineColor.w * color.w) : color;
        // `top` is the block's upper edge; the first baseline lies one ascent below it.
        float baseline = top - a.ascent() * px;
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != '\n') continue;
            const float width = a.MeasureLine(text, start, i) * px;
            float pen = left;
            // Each line is moved within the widest one: a line of width 4 in a block of width 10
            // starts 3 further in when centred and 6 when aligned right.
            if (alignment == TextAlignment::Center) pen += (size.x - width) * 0.5f;
            if (alignment == TextAlignment::Right) pen += size.x - width;
            // The loop has no step of its own: NextCodepoint moves k past the character it reads,
            // which may take several bytes.
            for (size_t k = start; k < i;) {
                const Glyph* g = a.Find(FontAtlas::NextCodepoint(text, k));
                // A character the font lacks shows as '?'; if that is missing as well, it is
                // skipped and takes no room.
                if (!g) g = a.Find('?');
                if (!g) continue;
                const float x0 = pen + g->quad.x * px + shift.x, x1 = pen + g->quad.z * px + shift.x;
                // Glyph boxes measure y downwards from the baseline, so they are subtracted to
                // suit the upward axis here.
                const float y0 = baseline - g->quad.y * px + shift.y,
                            y1 = baseline - g->quad.w * px + shift.y;
                // A glyph without width adds no quad but still advances the pen.
                if (x1 > x0) {
                    const auto at = [&](float x, float y) { return origin + right * x + up * y; };
                    out.AddQuad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), c, g->uv);
                }
                pen += g->advance * px;
            }
            baseline -= characterSize;
            start = i + 1;
        }
    }
}

void TextMesh::Fields(FieldVisitor& f) {
    f("text", text);
    f("color", color);
    f("characterSize", characterSize);
    f("anchor", anchor);
    f("alignment", alignment);
    f("billboard", billboard);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
    f("font", font);
}

}  // namespace engine
