#pragma once
// A TrueType font baked into one picture (white, coverage in alpha) for world-space text: ASCII,
// Latin-1 and a few typographic marks. The font file is a setting whose default is DejaVu Sans
// Bold from Debian's fonts-dejavu-core. Baked once per (file, size) and shared.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

struct Glyph {
    Vec4 uv{0.f};    // u0, v0 (top), u1, v1 in the atlas
    Vec4 quad{0.f};  // x0, y0, x1, y1 in pixels from the pen, y down from the baseline
    float advance = 0.f;
};

class FontAtlas {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static const std::string& DefaultFontPath();
    static void SetDefaultFontPath(const std::string& path);

    // The atlas for a font file (empty: the default) baked at `pixelHeight`. Throws
    // std::runtime_error naming the file when it cannot be read or parsed.
    static std::shared_ptr<FontAtlas> Get(const std::string& fontPath = {}, float pixelHeight = 64.f);

    // Null for a code point the atlas lacks.
    const Glyph* Find(uint32_t codepoint) const;
    // Advance width of a UTF-8 line in pixels.
    float MeasureLine(const std::string& text, size_t begin, size_t end) const;
    float ascent() const { return m_ascent; }    // pixels above the baseline
    float descent() const { return m_descent; }  // pixels below (positive)
    float lineHeight() const { return m_ascent + m_descent + m_lineGap; }
    const std::shared_ptr<const Image>& image() const { return m_image; }

    // The next code point of UTF-8 `text` at `i` (advanced); U+FFFD for broken bytes.
    static uint32_t NextCodepoint(const std::string& text, size_t& i);

private:
    void Bake(const std::string& path, float pixelHeight);
    std::map<uint32_t, Glyph> m_glyphs;
    std::shared_ptr<const Image> m_image;
    float m_ascent = 0.f, m_descent = 0.f, m_lineGap = 0.f;
};

}  // namespace engine
