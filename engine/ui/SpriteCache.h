#pragma once
// Sprites for UI images: PNG files under the content folder, decoded once and shared.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/UIDrawList.h"

namespace engine {

class SpriteCache {
public:
    // The decoded picture of a content path ("ui/circle.png"); null with a log line when it
    // cannot be read or decoded.
    static std::shared_ptr<const Image> Load(const std::string& contentPath);
    // Decodes a PNG (or any format stb_image reads) from a file on disk.
    static std::shared_ptr<Image> Decode(const std::string& file);
    // A white disc with a soft edge, for round UI shapes that should not be polygons.
    static std::shared_ptr<const Image> Circle();
};

}  // namespace engine
