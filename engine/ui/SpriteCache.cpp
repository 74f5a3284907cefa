/*
 * Turns picture files into shared RGBA8 Images for the UI. Load resolves a content path to a file,
 * looks that file up in one process-wide map and calls Decode only on a miss. Circle computes its
 * picture in memory and keeps it outside the map.
 */
#include "engine/ui/SpriteCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"

namespace engine {

namespace {
// Sprites live as long as the program: content is read once at start-up and a level reuses them.
std::map<std::string, std::shared_ptr<const Image>>& ImageCache() {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Image> SpriteCache::Decode(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    // The last argument of stbi_load forces four channels, so the size is w * h * 4 even for a
    // grey or RGB file.
    image->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

std::shared_ptr<const Image> SpriteCache::Load(const std::string& contentPath) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    std::string file;
    try {
        file = rt->assets().Resolve(contentPath, ".png");
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    auto& cache = ImageCache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::shared_ptr<const Image> image = Decode(file);
    if (!image) Log::Error(contentPath, ": not a picture stb_image can read (", stbi_failure_reason(), ")");
    // A null result is stored too, so a file that failed is neither decoded nor logged again.
    cache[file] = image;
    return image;
}

std::shared_ptr<const Image> SpriteCache::Circle() {
    static const std::shared_ptr<const Image> circle = [] {
        constexpr int SIZE = 128;
        auto image = std::make_shared<Image>();
        image->width = image->height = SIZE;
        image->pixels.assign(SIZE * SIZE * 4, 255);
        const float r = SIZE * 0.5f;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Measured from pixel centres. At y = 64, x = 127 gives d of about 63.5, so a is
                // about 0.5 and alpha 127; x = 64 gives full alpha. The colour stays white
                // everywhere and only alpha changes.
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                const float a = std::clamp(r - d, 0.f, 1.f);  // one texel of soft edge
                image->pixels[(static_cast<size_t>(y) * SIZE + x) * 4 + 3] =
                    static_cast<uint8_t>(a * 255.f + 0.5f);
            }
        }
        return image;
    }();
    return circle;
}

}  // namespace engine
