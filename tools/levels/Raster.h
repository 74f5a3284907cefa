#pragma once
// A picture drawn on the CPU: filled rectangles, lines and text (the UI's font), written as a PNG.
// The designer's reports (the difficulty plot, the labels on level previews) are drawn with it,
// so they need no GL context.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UIDrawList.h"

namespace tetherdash {

class Raster {
public:
    Raster(int width, int height, const engine::Vec4& background);
    // Draws over an existing picture (a rendered frame read back).
    explicit Raster(engine::Image image) : m_image(std::move(image)) {}

    void FillRect(float x0, float y0, float x1, float y1, const engine::Vec4& color);
    void Line(engine::Vec2 a, engine::Vec2 b, float width, const engine::Vec4& color);
    // Text with its top-left corner at (x, y), `size` pixels per em; returns its width.
    float Text(float x, float y, const std::string& text, float size, const engine::Vec4& color);
    float TextWidth(const std::string& text, float size) const;
    bool SavePng(const std::string& path) const;
    const engine::Image& image() const { return m_image; }

private:
    void Blend(int x, int y, const engine::Vec4& color, float coverage);
    engine::Image m_image;
};

}  // namespace tetherdash
