#pragma once
// A UI text label: a TrueType font at a size in canvas units, colour, nine-way alignment, word
// wrap, an outline, and best fit (the largest size between min and max that fits the rect).
// Letters are rasterised at the size they show on screen, so text stays sharp at any scale.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIAnchor.h"

namespace engine {

class Text final : public Graphic {
public:
    bool HasFrameHooks() const override { return false; }
    Text();

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& t) { m_Text = t; }
    const std::string& fontFile() const { return m_Font; }
    void SetFontFile(const std::string& file);
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float s) { m_FontSize = s; }
    UIAnchor alignment() const { return m_Alignment; }
    void SetAlignment(UIAnchor a) { m_Alignment = a; }
    bool wrap() const { return m_Wrap; }
    void SetWrap(bool on) { m_Wrap = on; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s) { m_LineSpacing = s; }
    const Vec4& outlineColor() const { return m_OutlineColor; }
    void SetOutlineColor(const Vec4& c) { m_OutlineColor = c; }
    // In canvas units; 0 draws no outline.
    float outlineWidth() const { return m_OutlineWidth; }
    void SetOutlineWidth(float w) { m_OutlineWidth = w; }
    bool bestFit() const { return m_BestFit; }
    void SetBestFit(bool on, float minSize, float maxSize) {
        m_BestFit = on;
        m_MinSize = minSize;
        m_MaxSize = maxSize;
    }
    // The size used at the last layout (best fit picks it).
    float shownFontSize() const { return m_layoutSize; }

    // One letter placed by the last layout, in local units.
    struct GlyphQuad {
        Vec2 min{0.f}, max{0.f};
        Vec2 atlasMin{0.f}, atlasMax{0.f};
    };
    // Lays the text out for a rect at a screen density, when anything changed since last time.
    const std::vector<GlyphQuad>& Layout(const Rect& rect, float pixelsPerUnit);

    void Populate(UIDrawBuilder& builder, const Rect& rect, const Vec4& tint) override;
    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }
    void Recycle() override;

private:
    struct Line {
        size_t begin = 0, end = 0;  // codepoint range
        float width = 0.f;          // pixels at the measuring size
    };
    // Breaks the codepoints into lines at a size; returns the widest line in pixels.
    float BreakLines(float pixelSize, float maxWidthPixels);
    void Decode();

    std::string m_Text;
    std::string m_Font = Font::DEFAULT_FILE;
    float m_FontSize = 36.f;  // pixels, 1..MAX_FONT_SIZE (each size is rasterised into an atlas)
    UIAnchor m_Alignment = UIAnchor::MiddleCenter;
    bool m_Wrap = true;
    float m_LineSpacing = 1.f;
    Vec4 m_OutlineColor{0.f, 0.f, 0.f, 1.f};
    float m_OutlineWidth = 0.f;
    bool m_BestFit = false;
    float m_MinSize = 10.f;
    float m_MaxSize = 72.f;

    std::shared_ptr<Font> m_font;
    std::string m_fontLoaded;
    // The last layout and what it was made from.
    std::vector<uint32_t> m_codepoints;
    std::vector<Line> m_lines;
    std::vector<GlyphQuad> m_quads;
    std::string m_layoutText;
    Rect m_layoutRect;
    float m_layoutPpu = 0.f;
    float m_layoutSize = 0.f;
    uint64_t m_layoutKey = 0;
    uint64_t m_layoutGeneration = UINT64_MAX;
};

}  // namespace engine
