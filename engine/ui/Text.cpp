/*
 * Lays out a label as one textured quad per visible letter and passes the quads to a
 * UIDrawBuilder. Populate calls Layout, which decodes the UTF-8 text, breaks it into lines, places
 * the glyphs and keeps the result in m_quads. Setters need not mark anything dirty, because Layout
 * compares the current text, font, rect, density and settings with those it last used. Decode has
 * to run before BreakLines, which reads m_codepoints and needs a loaded font.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIDrawBuilder.h"

namespace engine {

ENGINE_COMPONENT(Text)

namespace {
constexpr size_t NONE = static_cast<size_t>(-1);

// Folds raw bytes into a running FNV-style hash, so the order in which values are mixed in is part
// of the key.
uint64_t Mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
}  // namespace

// Labels rarely should swallow touches (a hint over the aiming area must not stop an aim).
Text::Text() {
    m_RaycastTarget = false;
}

void Text::SetFontFile(const std::string& file) {
    m_Font = file;
    // Only the handle is dropped here; the next Layout loads the new file.
    m_font.reset();
    m_fontLoaded.clear();
}

void Text::Recycle() {
    Graphic::Recycle();
    // The loaded font stays: it is only a cache of the font file the fields name.
    m_codepoints.clear();
    // clear() keeps the vectors' capacity, so a reused label can often lay out without allocating.
    m_lines.clear();
    m_quads.clear();
    m_layoutText.clear();
    m_layoutRect = Rect{};
    m_layoutPpu = m_layoutSize = 0.f;
    m_layoutKey = 0;
    m_layoutGeneration = UINT64_MAX;
}

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("m_Text", m_Text);
    f("m_Font", m_Font);
    // Checked only on reading, after the line above has put the new name into m_Font.
    if (f.reading() && Font::Locate(m_Font).empty())
        f.Fail("m_Font: a TrueType file under the content folder or a system font folder (" +
               std::string(Font::SYSTEM_FOLDERS_TEXT) + "); '" + m_Font + "' is not one");
    f("m_FontSize", m_FontSize, 1.f, Font::MAX_SIZE);
    f("m_Alignment", m_Alignment);
    f("m_Wrap", m_Wrap);
    f("m_LineSpacing", m_LineSpacing);
    f("m_OutlineColor", m_OutlineColor);
    f("m_OutlineWidth", m_OutlineWidth);
    f("m_BestFit", m_BestFit);
    f("m_MinSize", m_MinSize);
    f("m_MaxSize", m_MaxSize);
}

// Turns UTF-8 into codepoints. A byte that starts no known pattern, or whose sequence would run
// past the end, becomes U+FFFD and is stepped over alone, so the loop moves forward on malformed
// text. Example: bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
void Text::Decode() {
    m_codepoints.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(m_Text.data());
    const size_t n = m_Text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < n) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < n) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < n) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                 (s[i + 3] & 0x3Fu);
            len = 4;
        }
        // Dropping the carriage return makes a CR LF pair count as one line break.
        if (cp != '\r') m_codepoints.push_back(cp);
        i += len;
    }
}

// Greedy wrap in a single pass. With every advance 10, no kerning and maxWidth 45, "aa bb c"
// overflows at the second b: the line "aa" of width 20 is closed at the space, and "bb c" follows
// with width 40, which is also the value returned.
float Text::BreakLines(float px, float maxWidth) {
    m_lines.clear();
    const size_t n = m_codepoints.size();
    size_t start = 0, lastSpace = NONE;
    float x = 0.f, widthAtSpace = 0.f;
    uint32_t prev = 0;
    auto advance = [&](uint32_t p, uint32_t cp) {
        return m_font->Advance(cp, px) + (p ? m_font->Kerning(p, cp, px) : 0.f);
    };
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = m_codepoints[i];
        if (cp == '\n') {
            m_lines.push_back({start, i, x});
            start = i + 1;
            x = 0.f;
            lastSpace = NONE;
            prev = 0;
            continue;
        }
        float adv = advance(prev, cp);
        // A space never starts a new line, so it may hang past the edge. The test i > start keeps
        // at least one letter on a line, even one wider than maxWidth.
        if (cp != ' ' && x + adv > maxWidth && i > start) {
            // Break at the last space; a word longer than the line breaks where it overflows.
            if (lastSpace != NONE) {
                m_lines.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
            } else {
                m_lines.push_back({start, i, x});
                start = i;
            }
            x = 0.f;
            prev = 0;
            // Letters already passed since the break now belong to the new line, so they are
            // measured again from zero, the first without kerning.
            for (size_t k = start; k < i; ++k) {
                x += advance(prev, m_codepoints[k]);
                prev = m_codepoints[k];
            }
            lastSpace = NONE;
            adv = advance(prev, cp);
        }
        if (cp == ' ') {
            lastSpace = i;
            // The width before the space, so a line broken here is aligned without it.
            widthAtSpace = x;
        }
        x += adv;
        prev = cp;
    }
    // Pushed even for empty text, so m_lines has at least one entry and blockHeight can take one
    // from its size.
    m_lines.push_back({start, n, x});
    float widest = 0.f;
    for (const Line& l : m_lines) widest = std::max(widest, l.width);
    return widest;
}

const std::vector<Text::GlyphQuad>& Text::Layout(const Rect& rect, float ppu) {
    if (!m_font || m_fontLoaded != m_Font) {
        m_font = Font::Get(m_Font);
        m_fontLoaded = m_Font;
    }
    // Written as a negation so that NaN is caught as well; the quads are divided by ppu below.
    if (!(ppu > 1e-3f)) ppu = 1e-3f;
    uint64_t key = 1469598103934665603ull;
    const void* fontPtr = m_font.get();
    key = Mix(key, &fontPtr, sizeof fontPtr);
    for (float v : {m_FontSize, m_LineSpacing, m_MinSize, m_MaxSize}) key = Mix(key, &v, sizeof v);
    // Alignment values run from 0 to 8 and fit below bit 4. MiddleCenter with wrap and no best fit
    // gives 4 | 16 = 20.
    const int flags = static_cast<int>(m_Alignment) | (m_Wrap ? 16 : 0) | (m_BestFit ? 32 : 0);
    key = Mix(key, &flags, sizeof flags);
    // Colours and outline are not part of the match, because Populate applies them to the finished
    // quads. A new setting that moves letters must be added to the key.
    if (key == m_layoutKey && ppu == m_layoutPpu && m_layoutGeneration == Font::Generation() &&
        std::memcmp(&rect, &m_layoutRect, sizeof rect) == 0 && m_layoutText == m_Text)
        return m_quads;
    m_layoutKey = key;
    m_layoutPpu = ppu;
    m_layoutRect = rect;
    m_layoutText = m_Text;
    m_quads.clear();
    m_layoutSize = m_FontSize;
    // Taken before any glyph is fetched, so the check at the end can notice an atlas restart
    // during placement.
    m_layoutGeneration = Font::Generation();
    if (!m_font) return m_quads;

    Decode();
    const float rectW = rect.width() * ppu, rectH = rect.height() * ppu;
    const float wrapWidth = m_Wrap ? rectW : 1e30f;
    // Height of the lines last made by BreakLines, so that must run first. Line spacing counts
    // only between lines: one line is just ascent minus descent.
    auto blockHeight = [&](float px) {
        const Font::LineMetrics m = m_font->Metrics(px);
        const float line = (m.ascent - m.descent + m.lineGap) * m_LineSpacing;
        return line * static_cast<float>(m_lines.size() - 1) + (m.ascent - m.descent);
    };
    if (m_BestFit) {
        m_layoutSize = m_MinSize;
        // Tries sizes downwards in steps of 1 and takes the first that fits, with half a pixel of
        // slack for rounding. If none fits, m_MinSize set above stays.
        for (float s = std::min(m_MaxSize, 1000.f); s >= m_MinSize; s -= 1.f) {
            const float widest = BreakLines(s * ppu, wrapWidth);
            if (widest <= rectW + 0.5f && blockHeight(s * ppu) <= rectH + 0.5f) {
                m_layoutSize = s;
                break;
            }
        }
    }
    float px = m_layoutSize * ppu;
    if (!(px >= 1.f)) px = 1.f;  // also a NaN size
    if (px > 1024.f) px = 1024.f;
    // Needed after best fit too: m_lines may hold the breaks of a rejected size, and px may have
    // been clamped.
    BreakLines(px, wrapWidth);

    const Font::LineMetrics metrics = m_font->Metrics(px);
    const float lineHeight = (metrics.ascent - metrics.descent + metrics.lineGap) * m_LineSpacing;
    const Vec2 align = AnchorFraction(m_Alignment);
    // Local y points up. With a rect from 0 to 100, ppu 1 and a block 40 high, top is 40 for
    // lower, 70 for middle and 100 for upper alignment.
    const float top = LerpUnclamped(rect.min.y * ppu + blockHeight(px), rect.max.y * ppu, align.y);
    // Bitmaps come at whole pixel sizes; a small stretch keeps them on the measured layout.
    const int glyphSize = std::clamp(static_cast<int>(std::lround(px)), 1, 256);
    // A px of 36.4 draws the 36 pixel bitmap stretched by about 1.011. Above 256 the bitmap stops
    // growing and the stretch does the rest: 512 gives 2.
    const float stretch = px / static_cast<float>(glyphSize);
    for (size_t j = 0; j < m_lines.size(); ++j) {
        const Line& line = m_lines[j];
        const float baseline = top - metrics.ascent - lineHeight * static_cast<float>(j);
        float pen = rect.min.x * ppu + align.x * (rectW - line.width);
        uint32_t prev = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t cp = m_codepoints[i];
            // Kerning and advance are added just as BreakLines measures them, with prev reset on
            // each line; otherwise line.width would not match and centred or right-aligned text
            // would drift.
            if (prev) pen += m_font->Kerning(prev, cp, px);
            if (cp > ' ') {
                const Font::Glyph& g = m_font->GetGlyph(cp, glyphSize);
                if (g.size.x > 0.f) {
                    const float x0 = pen + g.bearing.x * stretch;
                    const float y1 = baseline - g.bearing.y * stretch;
                    GlyphQuad q;
                    // Placement is done in pixels, but quads are kept in local units because the
                    // builder applies its own transform.
                    q.min = Vec2(x0, y1 - g.size.y * stretch) / ppu;
                    q.max = Vec2(x0 + g.size.x * stretch, y1) / ppu;
                    q.atlasMin = g.atlasMin;
                    q.atlasMax = g.atlasMax;
                    m_quads.push_back(q);
                }
            }
            pen += m_font->Advance(cp, px);
            prev = cp;
        }
    }
    // The atlas started over while this text was placed: place it again on the new atlas.
    if (m_layoutGeneration != Font::Generation()) {
        m_layoutKey = 0;
        // The nested call clears m_quads, so no quad keeps a position from the old atlas.
        return Layout(rect, ppu);
    }
    return m_quads;
}

void Text::Populate(UIDrawBuilder& builder, const Rect& rect, const Vec4& tint) {
    const Vec4 color = m_Color * m_stateTint * tint;
    if (color.w <= 0.f || m_Text.empty()) return;
    // Layout has to come before the atlas is read, since it is what loads m_font.
    const std::vector<GlyphQuad>& quads = Layout(rect, builder.pixelsPerUnit());
    if (quads.empty() || !m_font) return;
    const std::shared_ptr<Image>& atlas = m_font->atlas();
    builder.SetTexture(atlas);
    const Vec2 atlasSize(static_cast<float>(atlas->width), static_cast<float>(atlas->height));
    auto emit = [&](const Vec2& offset, const Vec4& c) {
        for (const GlyphQuad& q : quads) {
            const Vec2 uv0 = q.atlasMin / atlasSize, uv1 = q.atlasMax / atlasSize;
            const Vec2 corners[4] = {q.min + offset, Vec2(q.max.x, q.min.y) + offset, q.max + offset,
                                     Vec2(q.min.x, q.max.y) + offset};
            // Corners start at the bottom left, while atlas rows run from the top, so the lower
            // corners take uv1.y.
            const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
            builder.Quad(corners, uvs, c);
        }
    };
    if (m_OutlineWidth > 0.f && m_OutlineColor.w > 0.f) {
        Vec4 outline = m_OutlineColor;
        // The outline fades together with the label.
        outline.w *= color.w;
        // 0.7071 is about 1 / sqrt(2), so diagonal copies lie as far out as straight ones: width 2
        // gives offsets of 1.414.
        const float w = m_OutlineWidth, d = m_OutlineWidth * 0.7071f;
        // Eight copies around the letter: the classic outline, no shader needed.
        const Vec2 offsets[8] = {{w, 0.f}, {-w, 0.f}, {0.f, w}, {0.f, -w},
                                 {d, d},   {-d, d},   {d, -d},  {-d, -d}};
        for (const Vec2& o : offsets) emit(o, outline);
    }
    // Drawn last, so the letters cover every outline copy, including those of their neighbours.
    emit(Vec2(0.f), color);
}

}  // namespace engine
