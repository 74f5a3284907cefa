#pragma once
// The window's size in pixels and the 720x1280 reference frame that touches, scripts and UI
// positions are given in (origin top left, y down). Each axis maps on its own, so a reference
// point always lands on the same fraction of the window. The safe area is the part of the window
// the interface keeps its buttons and readouts in.
#include <algorithm>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// How far in from each edge of the window the interface keeps clear (a notch, rounded corners, a
// home bar), in pixels.
struct SafeInsets {
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    float left = 0.f;
    bool operator==(const SafeInsets&) const = default;
};

struct Screen {
    static constexpr float REFERENCE_WIDTH = 720.f;
    static constexpr float REFERENCE_HEIGHT = 1280.f;

    int width = 720;  // pixels
    int height = 1280;

    SafeInsets safeArea;  // as the platform or the command line gave it

    bool operator==(const Screen&) const = default;

    Vec2 size() const { return Vec2(static_cast<float>(width), static_cast<float>(height)); }
    // Wider than tall: screens lay out in their landscape arrangement.
    bool landscape() const { return width > height; }
    // The safe insets as laid out: none negative, and each pair leaving at least half of its
    // side, so a window shrunk under a fixed override still has room for the interface.
    SafeInsets safeInsets() const {
        auto pair = [](float a, float b, float side) {
            a = std::max(a, 0.f);
            b = std::max(b, 0.f);
            const float room = side * 0.5f;
            if (a + b > room) {
                const float k = room / (a + b);
                a *= k;
                b *= k;
            }
            return std::pair(a, b);
        };
        const auto [top, bottom] = pair(safeArea.top, safeArea.bottom, static_cast<float>(height));
        const auto [left, right] = pair(safeArea.left, safeArea.right, static_cast<float>(width));
        return {top, right, bottom, left};
    }
    static Vec2 referenceSize() { return Vec2(REFERENCE_WIDTH, REFERENCE_HEIGHT); }
    Vec2 ReferenceToPixels(const Vec2& p) const { return p * size() / referenceSize(); }
    Vec2 PixelsToReference(const Vec2& p) const { return p * referenceSize() / size(); }
};

}  // namespace engine
