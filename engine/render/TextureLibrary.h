#pragma once
// Images by the name content gives them: a PNG under the content folder ("textures/flag.png") or
// a picture drawn in code ("builtin/circle", "builtin/softCircle", "builtin/square",
// "builtin/star", "builtin/spark", "builtin/ring", "builtin/rope", "builtin/bolt",
// "builtin/coin", "builtin/smoke", "builtin/white"). Each is made once and shared.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/UIDrawList.h"

namespace engine {

class TextureLibrary {
public:
    // Throws ContentError for an unknown built-in or an unreadable file.
    static std::shared_ptr<const Image> Get(const std::string& name);
    static std::shared_ptr<const Image> White() { return Get("builtin/white"); }
    // A built-in picture by its short name ("circle"); null for an unknown one.
    static std::shared_ptr<Image> MakeBuiltin(const std::string& shortName);
    static bool IsBuiltin(const std::string& name);

private:
    static std::map<std::string, std::shared_ptr<const Image>>& Cache();
};

}  // namespace engine
