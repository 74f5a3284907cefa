/*
 * Bakes a TrueType font at one pixel height into a square image and a table of glyphs, and
 * measures UTF-8 text with that table. Get returns a cached atlas or makes one through Bake, which
 * fills the line metrics, the glyphs and the image. MeasureLine then walks the text with
 * NextCodepoint and adds up the advances of the glyphs that Find returns.
 */
#include "engine/render/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
std::string& DefaultPath() {
    static std::string path = FontAtlas::DEFAULT_FONT;
    return path;
}
constexpr int ATLAS_SIZE = 1024;
const int EXTRA_CODEPOINTS[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2026, 0x20AC, 0x2190, 0x2192, 0x2605, 0x2713};
}  // namespace

const std::string& FontAtlas::DefaultFontPath() {
    return DefaultPath();
}
void FontAtlas::SetDefaultFontPath(const std::string& path) {
    // Affects later Get calls with an empty path; atlases already handed out keep their font.
    DefaultPath() = path;
}

std::shared_ptr<FontAtlas> FontAtlas::Get(const std::string& fontPath, float pixelHeight) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<FontAtlas>> cache;
    // The path is resolved before the key is made, so an empty path and the default one written
    // out share an atlas.
    const std::string path = fontPath.empty() ? DefaultFontPath() : fontPath;
    const auto key = std::make_pair(path, static_cast<int>(pixelHeight));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto atlas = std::shared_ptr<FontAtlas>(new FontAtlas());
    // Bake throws on failure, before the cache is written, so a bad font leaves no entry and the
    // next Get tries again.
    atlas->Bake(path, pixelHeight);
    cache[key] = atlas;
    return atlas;
}

void FontAtlas::Bake(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("font " + path + ": cannot read the file (set the font path setting)");
    std::stringstream ss;
    ss << in.rdbuf();
    // stb_truetype keeps pointers into these bytes instead of copying them, so they must live
    // until packing is done.
    const std::string bytes = ss.str();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    if (bytes.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("font " + path + ": not a TrueType font");
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    m_ascent = static_cast<float>(asc) * scale;
    // The font's descent is negative below the baseline; the sign is turned so m_descent is a
    // positive distance. Ascent 1500 and descent -500 at 20 pixels give a scale of 0.01, hence 15
    // and 5.
    m_descent = -static_cast<float>(desc) * scale;
    m_lineGap = static_cast<float>(gap) * scale;

    std::vector<unsigned char> coverage(static_cast<size_t>(ATLAS_SIZE * ATLAS_SIZE));
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and the 2 pixels of padding keep filtered sampling from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, coverage.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 2, nullptr))
        throw std::runtime_error("font " + path + ": cannot start packing");
    std::vector<stbtt_packedchar> ascii(95), latin(96), extra(std::size(EXTRA_CODEPOINTS));
    stbtt_pack_range ranges[3] = {};
    // The first two ranges run from a starting codepoint, 32 to 126 and 160 to 255; the third
    // reads its codepoints from the list.
    ranges[0] = {pixelHeight, 32, nullptr, 95, ascii.data(), 0, 0};
    ranges[1] = {pixelHeight, 160, nullptr, 96, latin.data(), 0, 0};
    ranges[2] = {
        pixelHeight, 0, const_cast<int*>(EXTRA_CODEPOINTS), static_cast<int>(extra.size()), extra.data(),
        0,           0};
    stbtt_PackFontRanges(&pack, data, 0, ranges, 3);  // glyphs the font lacks come back empty
    stbtt_PackEnd(&pack);

    const auto add = [&](uint32_t cp, const stbtt_packedchar& pc) {
        // A glyph with no box but an advance, such as the space, is kept because MeasureLine needs
        // its width.
        if (pc.x1 <= pc.x0 && pc.xadvance <= 0.f) return;
        Glyph g;
        const float inv = 1.f / static_cast<float>(ATLAS_SIZE);
        g.uv = Vec4(pc.x0 * inv, pc.y0 * inv, pc.x1 * inv, pc.y1 * inv);
        g.quad = Vec4(pc.xoff, pc.yoff, pc.xoff2, pc.yoff2);
        g.advance = pc.xadvance;
        m_glyphs[cp] = g;
    };
    for (int i = 0; i < 95; ++i) add(static_cast<uint32_t>(32 + i), ascii[static_cast<size_t>(i)]);
    for (int i = 0; i < 96; ++i) add(static_cast<uint32_t>(160 + i), latin[static_cast<size_t>(i)]);
    for (size_t i = 0; i < extra.size(); ++i) add(static_cast<uint32_t>(EXTRA_CODEPOINTS[i]), extra[i]);

    auto img = std::make_shared<Image>();
    img->width = img->height = ATLAS_SIZE;
    img->pixels.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Colour is white everywhere and coverage goes to alpha alone, so blending between texels
        // does not darken glyph edges.
        img->pixels[i * 4 + 0] = img->pixels[i * 4 + 1] = img->pixels[i * 4 + 2] = 255;
        img->pixels[i * 4 + 3] = coverage[i];
    }
    m_image = img;
}

const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = m_glyphs.find(codepoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

// Needs i below text.size() and moves it on by at least one byte, so a loop over the text ends.
// Bytes E2 82 AC build 0x2, then 0x82, then 0x20AC.
uint32_t FontAtlas::NextCodepoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t c = byte(i++);
    if (c < 0x80) return c;
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // A cut or broken sequence gives the replacement character and leaves i on the byte that
        // did not fit, which is then read as a new start.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

float FontAtlas::MeasureLine(const std::string& text, size_t begin, size_t end) const {
    float w = 0.f;
    for (size_t i = begin; i < end;) {
        const Glyph* g = Find(NextCodepoint(text, i));
        // A missing glyph is measured as a question mark, and adds nothing if the font lacks that
        // too.
        if (!g) g = Find('?');
        if (g) w += g->advance;
    }
    return w;
}

}  // namespace engine
