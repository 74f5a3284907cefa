#pragma once
// A TrueType font for UI text (stb_truetype): metrics at any size, and glyph bitmaps packed on
// demand into one atlas Image. The atlas grows (its version bumps) when a new size or letter
// does not fit; layouts keep atlas pixel rects, so a grown atlas only changes their UVs.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Font {
public:
    static constexpr const char* DEFAULT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // An absolute font path must lie in one of these folders; any other path is a content path.
    static constexpr const char* SYSTEM_FOLDERS[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
    static constexpr const char* SYSTEM_FOLDERS_TEXT = "/usr/share/fonts, /usr/local/share/fonts";
    // The largest text size in pixels, and the largest font file read.
    static constexpr float MAX_SIZE = 512.f;
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;

    // The font in a file (in a system font folder, or under the content folder), loaded once;
    // null with one log line when the file is missing or is not a TrueType font.
    static std::shared_ptr<Font> Get(const std::string& file);
    // Where a font setting points on disk; empty when there is no such file, or when an absolute
    // path leads outside the system font folders.
    static std::string Locate(const std::string& file);
    // Counts atlas resets of every font: a layout made before a reset is stale.
    static uint64_t Generation();
    // Counts atlas size changes and resets of every font: texture coordinates made before a
    // change are stale (the UI rebuilds its frame then).
    static uint64_t AtlasChanges();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct LineMetrics {
        float ascent = 0.f;   // above the baseline, pixels
        float descent = 0.f;  // below the baseline, negative
        float lineGap = 0.f;
    };
    struct Glyph {
        Vec2 atlasMin{0.f};  // atlas pixels, top left
        Vec2 atlasMax{0.f};
        Vec2 bearing{0.f};  // bitmap's top-left corner from the pen on the baseline, pixels, y down
        Vec2 size{0.f};     // bitmap pixels
        int pixelSize = 0;  // the size it was rasterised at
    };

    // Metrics at a size in pixels per em (the text's size); no rasterising.
    LineMetrics Metrics(float pixelSize) const;
    float Advance(uint32_t codepoint, float pixelSize);
    float Kerning(uint32_t left, uint32_t right, float pixelSize);
    // The bitmap of a letter at a whole pixel size, rasterised into the atlas the first time.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    const std::shared_ptr<Image>& atlas() const { return m_atlas; }

private:
    Font() = default;
    int GlyphIndex(uint32_t codepoint);
    bool Reserve(int w, int h, Vec2& outTopLeft);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::vector<unsigned char> m_data;
    std::map<uint32_t, int> m_glyphIndex;
    std::map<uint64_t, Glyph> m_glyphs;  // (pixel size, codepoint)
    std::shared_ptr<Image> m_atlas;
    int m_penX = 0, m_penY = 0, m_rowHeight = 0;
};

}  // namespace engine
