#pragma once
// --level-config: plays one level description at once through the level manager's development
// override, instead of the saved level number from the level list.
#include <string>

namespace engine {
class Runtime;
}

namespace tetherdash {

struct LevelOverride {
    // The content path ("levels/Level3.json") of `file`: a file path inside the content folder,
    // or a path already relative to it. Anything outside the content folder is refused, since a
    // description names its pieces by content path. Throws std::runtime_error naming the file.
    static std::string ContentPathOf(const std::string& file, const std::string& contentRoot);
    // Loads the description and hands it to the level manager of the started boot scene, which
    // builds it on the next load of the game scene and readies the ball.
    static void Install(engine::Runtime& runtime, const std::string& file);
};

}  // namespace tetherdash
