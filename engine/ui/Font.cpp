/*
 * Loads TrueType files and rasterises their letters on demand into one RGBA atlas per font. Get
 * resolves a name through Locate, reads the file and caches the result, null included. GetGlyph
 * looks up a letter by size and codepoint, and on a miss asks Reserve for room, which fills the
 * atlas in rows and doubles its height when needed. When the largest atlas is full, GetGlyph
 * empties it and starts again. Two counters shared by all fonts tell layouts and texture
 * coordinates when they are stale.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"

namespace engine {

namespace {
constexpr int ATLAS_WIDTH = 1024;
// Doubling from here meets the maximum exactly: 256, 512, 1024, 2048, 4096. The check in Reserve
// relies on that to stay within the limit.
constexpr int ATLAS_START_HEIGHT = 256;
constexpr int ATLAS_MAX_HEIGHT = 4096;
constexpr int PADDING = 1;  // keeps bilinear sampling from bleeding between letters
uint64_t g_generation = 0;
uint64_t g_atlasChanges = 0;

// The map shares ownership of each font, so a loaded font stays alive after its last user lets go.
std::map<std::string, std::shared_ptr<Font>>& FontCache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
}  // namespace

// The stb info keeps a pointer into the font's m_data, so those bytes must not be moved or changed
// while it is in use.
struct Font::Impl {
    stbtt_fontinfo info{};
};

// Defined here because the unique_ptr to Impl needs the complete type to destroy it.
Font::~Font() = default;

uint64_t Font::Generation() {
    return g_generation;
}
uint64_t Font::AtlasChanges() {
    return g_atlasChanges;
}

namespace {
// Followed through links and "..", the file must stay inside a system font folder.
std::string LocateSystemFont(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(file, ec);
    if (ec || !fs::is_regular_file(full, ec)) return {};
    for (const char* folder : Font::SYSTEM_FOLDERS) {
        const fs::path root = fs::weakly_canonical(folder, ec);
        // Compares whole path components, not characters, so a folder such as
        // /usr/share/fonts-extra does not pass for /usr/share/fonts. The file is inside only if
        // every component of the root was matched.
        const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (!ec && rootEnd == root.end()) return full.string();
    }
    return {};
}
}  // namespace

std::string Font::Locate(const std::string& file) {
    if (std::filesystem::path(file).is_absolute()) {
        // Every Text names its font: the answer for a system file is kept (fonts do not move
        // under a running game), so a scene of texts does not resolve it once per text.
        static std::map<std::string, std::string, std::less<>> s_located;
        // An empty answer is kept too: a system font installed after the first lookup is not found
        // until the program restarts.
        if (auto it = s_located.find(file); it != s_located.end()) return it->second;
        return s_located.emplace(file, LocateSystemFont(file)).first->second;
    }
    Runtime* rt = Runtime::Current();
    if (!rt || !rt->assets().Exists(file, ".ttf")) return {};
    return rt->assets().Resolve(file, ".ttf");
}

std::shared_ptr<Font> Font::Get(const std::string& file) {
    auto& cache = FontCache();
    // A hit may be null, from an earlier failure; the file is then neither read nor reported
    // again.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::shared_ptr<Font> font;
    const std::string path = Locate(file);
    std::string bytes;
    const RegularFile::Status status =
        path.empty() ? RegularFile::Status::Missing : RegularFile::Read(path, MAX_FILE_BYTES, bytes);
    if (status != RegularFile::Status::Ok) {
        Log::Error(file, ": no font file there (the default comes with fonts-dejavu-core); it ",
                   RegularFile::Describe(status, MAX_FILE_BYTES));
    } else {
        font.reset(new Font());
        font->m_data.assign(bytes.begin(), bytes.end());
        font->m_impl = std::make_unique<Impl>();
        // Index 0 picks the first font when the file is a collection; a negative offset means the
        // data is not a font stb recognises.
        const int offset = stbtt_GetFontOffsetForIndex(font->m_data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&font->m_impl->info, font->m_data.data(), offset)) {
            Log::Error(file, ": not a TrueType font");
            font.reset();
        } else {
            font->m_atlas = std::make_shared<Image>();
            font->m_atlas->width = ATLAS_WIDTH;
            font->m_atlas->height = ATLAS_START_HEIGHT;
            font->m_atlas->pixels.assign(static_cast<size_t>(ATLAS_WIDTH) * ATLAS_START_HEIGHT * 4, 0);
        }
    }
    cache[file] = font;  // a missing font is reported once
    return font;
}

Font::LineMetrics Font::Metrics(float pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &gap);
    // Pixels per font unit. A font with 2048 units per em at 32 pixels gives 1/64, so an ascent of
    // 1901 units becomes about 29.7 pixels.
    const float s = stbtt_ScaleForMappingEmToPixels(&m_impl->info, pixelSize);
    return {ascent * s, descent * s, gap * s};
}

int Font::GlyphIndex(uint32_t cp) {
    auto it = m_glyphIndex.find(cp);
    if (it != m_glyphIndex.end()) return it->second;
    int index = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph entry, so '?' stands in for an unknown letter, and the
    // substitute is remembered under the original codepoint. Advance and Kerning come through here
    // too, so spacing matches the letter drawn.
    if (index == 0 && cp != '?') index = stbtt_FindGlyphIndex(&m_impl->info, '?');
    m_glyphIndex.emplace(cp, index);
    return index;
}

float Font::Advance(uint32_t cp, float pixelSize) {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, GlyphIndex(cp), &advance, &lsb);
    return advance * stbtt_ScaleForMappingEmToPixels(&m_impl->info, pixelSize);
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) {
    const int k = stbtt_GetGlyphKernAdvance(&m_impl->info, GlyphIndex(left), GlyphIndex(right));
    return k == 0 ? 0.f : k * stbtt_ScaleForMappingEmToPixels(&m_impl->info, pixelSize);
}

// Fills rows from left to right, each as high as its tallest letter plus padding. With the pen at
// 1000, a 30-pixel letter needs 1031 columns, so it starts a new row. False means the letter is
// too wide or the atlas is at full height.
bool Font::Reserve(int w, int h, Vec2& outTopLeft) {
    if (w + PADDING > ATLAS_WIDTH) return false;
    if (m_penX + w + PADDING > ATLAS_WIDTH) {
        m_penX = 0;
        m_penY += m_rowHeight;
        m_rowHeight = 0;
    }
    // A loop, since one doubling may not make enough room for a tall letter.
    while (m_penY + h + PADDING > m_atlas->height) {
        if (m_atlas->height >= ATLAS_MAX_HEIGHT) return false;
        // Rows run top to bottom, so a taller atlas keeps every letter where it was.
        m_atlas->height *= 2;
        ++g_atlasChanges;
        m_atlas->pixels.resize(static_cast<size_t>(m_atlas->width) * static_cast<size_t>(m_atlas->height) * 4,
                               0);
    }
    outTopLeft = Vec2(static_cast<float>(m_penX), static_cast<float>(m_penY));
    m_penX += w + PADDING;
    m_rowHeight = std::max(m_rowHeight, h + PADDING);
    return true;
}

// The returned reference survives later insertions, as std::map does not move its entries, but an
// atlas reset clears the map. A caller must not hold it across another GetGlyph call.
const Font::Glyph& Font::GetGlyph(uint32_t cp, int pixelSize) {
    // A request for 512 is rasterised at 256; the glyph's pixelSize records the size really used.
    pixelSize = std::clamp(pixelSize, 1, 256);
    // Size in the high 32 bits and codepoint in the low ones, so the same letter at two sizes has
    // two entries.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | cp;
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;

    const int index = GlyphIndex(cp);
    const float scale = stbtt_ScaleForMappingEmToPixels(&m_impl->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y down: y0 = -20 and y1 = 3 mean 20 rows above the
    // baseline, 3 below, and a height of 23.
    stbtt_GetGlyphBitmapBox(&m_impl->info, index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.pixelSize = pixelSize;
    g.bearing = Vec2(static_cast<float>(x0), static_cast<float>(y0));
    const int w = x1 - x0, h = y1 - y0;
    Vec2 at(0.f);
    // A space has an empty box: it is cached with zero size and takes no atlas room.
    if (w > 0 && h > 0) {
        if (!Reserve(w, h, at)) {
            // Full at its largest: start over. Layouts made before see the new generation.
            m_glyphs.clear();
            m_penX = m_penY = m_rowHeight = 0;
            std::fill(m_atlas->pixels.begin(), m_atlas->pixels.end(), 0);
            // Both counters move: the glyph rects held by layouts are void, and so are the texture
            // coordinates made from them.
            ++g_generation;
            ++g_atlasChanges;
            if (!Reserve(w, h, at)) return m_glyphs[key] = g;
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&m_impl->info, bitmap.data(), w, h, w, scale, scale, index);
        const int ax = static_cast<int>(at.x), ay = static_cast<int>(at.y);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* px = &m_atlas->pixels[(static_cast<size_t>(ay + y) * m_atlas->width + (ax + x)) * 4];
                // White with the coverage in alpha, so multiplying by a colour tints the letter
                // and keeps its soft edges.
                px[0] = px[1] = px[2] = 255;
                px[3] = bitmap[static_cast<size_t>(y) * w + x];
            }
        }
        g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
        g.atlasMin = at;
        g.atlasMax = at + g.size;
        // Raised after the pixels are written, so holders of the shared image can tell that its
        // contents changed.
        ++m_atlas->version;
    }
    return m_glyphs[key] = g;
}

}  // namespace engine
