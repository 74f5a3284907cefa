#pragma once
// The window's size in pixels and the 720x1280 reference frame that touches, scripts and UI
// positions are given in (origin top left, y down). Each axis maps on its own, so a reference
// point always lands on the same fraction of the window.
#include "engine/core/Math.h"

namespace engine {

struct Screen {
    static constexpr float REFERENCE_WIDTH = 720.f;
    static constexpr float REFERENCE_HEIGHT = 1280.f;

    int width = 720;  // pixels
    int height = 1280;

    Vec2 size() const { return Vec2(static_cast<float>(width), static_cast<float>(height)); }
    static Vec2 referenceSize() { return Vec2(REFERENCE_WIDTH, REFERENCE_HEIGHT); }
    Vec2 ReferenceToPixels(const Vec2& p) const { return p * size() / referenceSize(); }
    Vec2 PixelsToReference(const Vec2& p) const { return p * referenceSize() / size(); }
};

}  // namespace engine
