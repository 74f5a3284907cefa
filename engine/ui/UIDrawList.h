#pragma once
// What the UI hands to the renderer each frame: screen-space triangles in pixels (origin top left,
// y down), batched by texture, in draw order. The renderer uploads an Image again when its
// version changes (the font atlas grows).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA8 picture in memory (sprites, the font atlas).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows top to bottom
    uint32_t version = 1;         // bump after changing pixels
};

struct UIVertex {
    Vec2 position;  // pixels
    Vec2 uv;
    Vec4 color;  // straight alpha
};

struct UIDrawBatch {
    std::shared_ptr<const Image> texture;  // null: untextured (white)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Scissor in pixels (x, y, w, h); w <= 0 means none.
    Vec4 clip{0.f};
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine
