/*
 * Paints into an image held in memory, four bytes per pixel, and writes it out as a PNG.
 * Rectangles, lines and text all end in Blend, which clips to the picture and mixes the colour
 * over what is there, so shapes may reach past the edges and later calls cover earlier ones.
 */
#include "tools/levels/Raster.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

#include "engine/ui/Font.h"

namespace tetherdash {

Raster::Raster(int width, int height, const engine::Vec4& background) {
    m_image.width = width;
    m_image.height = height;
    // Starts as opaque white, so a translucent background is mixed with white.
    m_image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), background);
}

void Raster::Blend(int x, int y, const engine::Vec4& color, float coverage) {
    if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height) return;
    // Opacity and coverage multiply: 0.8 at half coverage gives 0.4, which turns a white channel
    // under black from 255 into 153. Pixel alpha stays 255.
    const float a = std::clamp(color.w * coverage, 0.f, 1.f);
    uint8_t* px = &m_image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_image.width) + x) * 4];
    for (int c = 0; c < 3; ++c)
        px[c] = static_cast<uint8_t>(std::lround(px[c] * (1.f - a) + std::clamp(color[c], 0.f, 1.f) * 255.f * a));
    px[3] = 255;
}

void Raster::FillRect(float x0, float y0, float x1, float y1, const engine::Vec4& color) {
    // Corners may come in any order, and edges widen to whole pixels: x from 2.3 to 4.1 fills
    // columns 2, 3 and 4 at full strength.
    const int ix0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
    const int ix1 = std::min(m_image.width, static_cast<int>(std::ceil(std::max(x0, x1))));
    const int iy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
    const int iy1 = std::min(m_image.height, static_cast<int>(std::ceil(std::max(y0, y1))));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) Blend(x, y, color, 1.f);
}

void Raster::Line(engine::Vec2 a, engine::Vec2 b, float width, const engine::Vec4& color) {
    const engine::Vec2 lo = glm::min(a, b) - width, hi = glm::max(a, b) + width;
    const engine::Vec2 ab = b - a;
    // The lower bound avoids dividing by zero when both ends coincide; the line then becomes a
    // round dot.
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(m_image.height, static_cast<int>(hi.y) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(m_image.width, static_cast<int>(hi.x) + 1); ++x) {
            const engine::Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Clamping t to the segment measures pixels beyond an end from that end, which rounds
            // the caps.
            const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
            const float d = glm::length(p - (a + ab * t));
            // Fades over one pixel at the edge: at width 2, coverage is 1 up to distance 0.5, 0.5
            // at 1 and 0 from 1.5.
            const float coverage = std::clamp(width * 0.5f + 0.5f - d, 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, color, coverage);
        }
}

float Raster::TextWidth(const std::string& text, float size) const {
    auto font = engine::Font::Get(engine::Font::DEFAULT_FILE);
    if (!font) return 0.f;
    float w = 0.f;
    // Adds the same advances as Text, so a label can be measured before it is placed.
    for (unsigned char c : text) w += font->Advance(c, size);
    return w;
}

float Raster::Text(float x, float y, const std::string& text, float size, const engine::Vec4& color) {
    auto font = engine::Font::Get(engine::Font::DEFAULT_FILE);
    if (!font) return 0.f;
    const float baseline = y + font->Metrics(size).ascent;
    float pen = x;
    // Glyphs are fetched at a whole pixel size, while the pen moves by the exact size and keeps
    // its fraction, so rounding does not add up along the text.
    const int px = static_cast<int>(std::lround(size));
    for (unsigned char c : text) {
        const engine::Font::Glyph& g = font->GetGlyph(c, px);
        const engine::Image& atlas = *font->atlas();
        const int gx = static_cast<int>(g.atlasMin.x), gy = static_cast<int>(g.atlasMin.y);
        for (int row = 0; row < static_cast<int>(g.size.y); ++row)
            for (int col = 0; col < static_cast<int>(g.size.x); ++col) {
                // Only the atlas's alpha byte is used, as coverage; the colour comes from the
                // caller.
                const uint8_t alpha = atlas.pixels[(static_cast<size_t>(gy + row) * atlas.width + (gx + col)) * 4 + 3];
                if (alpha)
                    Blend(static_cast<int>(pen + g.bearing.x) + col, static_cast<int>(baseline + g.bearing.y) + row, color,
                          alpha / 255.f);
            }
        pen += font->Advance(c, size);
    }
    return pen - x;
}

bool Raster::SavePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), m_image.width, m_image.height, 4, m_image.pixels.data(), m_image.width * 4) != 0;
}

}  // namespace tetherdash
