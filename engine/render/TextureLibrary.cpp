/*
 * Turns a content name into a shared RGBA image, painted in code from a per-pixel formula or
 * decoded from a PNG. Get looks in one map that lives as long as the process; on a miss it either
 * strips the built-in prefix and asks MakeBuiltin, or resolves the path through the runtime's
 * assets and decodes the file. The result is stored under the full name, so later calls share the
 * same object. A failed load throws before the store, so a later call tries again. The map is
 * unsynchronised, so calls must not overlap between threads.
 */
#include "engine/render/TextureLibrary.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"

namespace engine {

namespace {
constexpr const char* BUILTIN = "builtin/";

// A size x size picture whose pixel (x, y in [-1, 1], y up) is `shade`.
std::shared_ptr<Image> Paint(int size, const std::function<Vec4(float, float)>& shade) {
    auto img = std::make_shared<Image>();
    img->width = img->height = size;
    img->pixels.resize(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the picture symmetric: at size 4, x = 0 gives
            // -0.75 and x = 3 gives 0.75.
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            // Row 0 is the top of the picture, so y is flipped to make up positive.
            const float fy = 1.f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.f;
            // The clamp must come before the byte conversion: a shade such as 1.2 would become
            // 306, which does not fit in a byte.
            const Vec4 c = glm::clamp(shade(fx, fy), Vec4(0.f), Vec4(1.f));
            uint8_t* p = &img->pixels[static_cast<size_t>((y * size + x) * 4)];
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::lround(c[k] * 255.f));
        }
    return img;
}
// Anti-aliased coverage of "inside" for a signed distance in pixels-ish units.
float Edge(float signedDistance, float softness) {
    // Coverage is 0.5 on the outline and ramps over `softness`: with 0.06, a distance of -0.03
    // gives 1 and +0.03 gives 0.
    return Clamp01(0.5f - signedDistance / softness);
}
// Signed distance to a five-pointed star of outer radius 1.
float StarDistance(float x, float y) {
    // The arguments are swapped, so angle 0 is straight up and one point of the star stands at the
    // top.
    const float a = std::atan2(x, y);
    const float r = std::sqrt(x * x + y * y);
    const float seg = 2.f * PI / 5.f;
    // Folds the angle into one fifth of a turn: at 80 degrees, (80 + 36) mod 72 - 36 gives 8,
    // which is 8 degrees past the point at 72.
    const float t = std::fmod(std::fabs(a) + seg * 0.5f, seg) - seg * 0.5f;  // angle from the nearest point
    const float k = std::fabs(t) / (seg * 0.5f);                             // 0 at a point, 1 between
    // The outline radius falls from 0.95 at a point to 0.42 between points. The result is measured
    // along the ray from the centre, not to the nearest edge.
    const float radius = LerpUnclamped(0.95f, 0.42f, std::pow(k, 0.8f));
    return r - radius;
}
}  // namespace

std::map<std::string, std::shared_ptr<const Image>>& TextureLibrary::Cache() {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    return cache;
}

bool TextureLibrary::IsBuiltin(const std::string& name) {
    return name.rfind(BUILTIN, 0) == 0;
}

std::shared_ptr<Image> TextureLibrary::MakeBuiltin(const std::string& n) {
    if (n == "white") return Paint(4, [](float, float) { return Vec4(1.f); });
    if (n == "circle")
        return Paint(
            64, [](float x, float y) { return Vec4(1, 1, 1, Edge(std::sqrt(x * x + y * y) - 0.9f, 0.06f)); });
    if (n == "softCircle")
        return Paint(64, [](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            return Vec4(1, 1, 1, std::pow(Clamp01(1.f - r), 1.6f));
        });
    if (n == "square")
        return Paint(16, [](float x, float y) {
            // The larger coordinate gives square contours. Pixel centres lie at 0.6875, 0.8125 and
            // 0.9375 near an edge, so the darker border is two pixels wide.
            const float d = std::max(std::fabs(x), std::fabs(y));
            return Vec4(Vec3(d > 0.75f ? 0.85f : 1.f), 1.f);
        });
    if (n == "star")
        return Paint(64, [](float x, float y) { return Vec4(1, 1, 1, Edge(StarDistance(x, y), 0.06f)); });
    if (n == "spark")
        return Paint(64, [](float x, float y) {
            // Weighting x by 9 narrows the glow to a third: alpha reaches 0 at x = 1/3 but at y =
            // 1.
            const float d = std::sqrt(x * x * 9.f + y * y);
            return Vec4(1, 1, 1, std::pow(Clamp01(1.f - d), 1.2f));
        });
    if (n == "ring")
        return Paint(64, [](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            // Distance to a band around radius 0.75, solid from about 0.6 to 0.9.
            return Vec4(1, 1, 1, Edge(std::fabs(r - 0.75f) - 0.15f, 0.06f));
        });
    if (n == "coin")
        return Paint(64, [](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            const float rim = r > 0.72f ? 0.8f : 1.f;
            const float shine = 0.85f + 0.15f * Clamp01(y + 0.3f);
            return Vec4(Vec3(rim * shine), Edge(r - 0.92f, 0.06f));
        });
    if (n == "smoke")
        return Paint(64, [](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            const float lumps = 0.08f * (std::sin(x * 9.f) * std::cos(y * 7.f));
            return Vec4(1, 1, 1, std::pow(Clamp01(1.f - r + lumps), 1.3f));
        });
    if (n == "bolt")
        return Paint(64, [](float x, float y) {
            // A jagged vertical stroke: the centre line zigzags with height.
            const float zig = 0.35f * (std::fabs(std::fmod(y * 2.f + 3.f, 1.f) - 0.5f) * 2.f - 0.5f);
            const float d = std::fabs(x - zig);
            return Vec4(1, 1, 1, Clamp01(1.f - d * 6.f) * Clamp01((1.f - std::fabs(y)) * 4.f));
        });
    if (n == "rope")
        // Length runs along u: twisted strands as diagonal stripes, shaded round across v.
        return Paint(64, [](float x, float y) {
            const float across = 1.f - 0.45f * y * y;
            // The phase advances four whole cycles as x runs from -1 to 1, so the stripes join up
            // when the picture repeats along its length.
            const float strand = 0.82f + 0.18f * std::sin((x * 2.f + y) * PI * 2.f);
            return Vec4(Vec3(across * strand), 1.f);
        });
    return nullptr;
}

std::shared_ptr<const Image> TextureLibrary::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const Image> image;
    if (IsBuiltin(name)) {
        image = MakeBuiltin(name.substr(std::char_traits<char>::length(BUILTIN)));
        if (!image)
            throw ContentError(name, "",
                               "a built-in texture (white, circle, softCircle, square, star, spark, ring, "
                               "coin, smoke, bolt, rope) or a PNG path");
    } else {
        const std::string file = Runtime::Get().assets().Resolve(name, ".png");
        int w = 0, h = 0, channels = 0;
        // The last argument asks for four channels whatever the file holds, which is why the copy
        // below counts four bytes a pixel.
        stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (!data)
            throw ContentError(name, "", std::string("a readable PNG image (") + stbi_failure_reason() + ")");
        auto img = std::make_shared<Image>();
        img->width = w;
        img->height = h;
        img->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
        image = img;
    }
    cache[name] = image;
    return image;
}

}  // namespace engine
