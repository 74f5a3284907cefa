/*
 * Makes the level named on the command line the one the level manager builds. The name is first
 * resolved to a path relative to the content folder, then loaded through the runtime's assets and
 * handed to the manager. The boot scene must already be loaded, since the manager is looked up
 * through the SDK object. Failures found here are thrown as std::runtime_error, which main prints
 * before returning 1.
 */
#include "app/LevelOverride.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"

namespace fs = std::filesystem;

namespace tetherdash {

std::string LevelOverride::ContentPathOf(const std::string& file, const std::string& contentRoot) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(contentRoot, ec);
    // A file that exists as typed, seen from the working directory, wins over a content path of
    // the same name.
    if (fs::is_regular_file(file, ec)) {
        const fs::path full = fs::weakly_canonical(file, ec);
        // The paths are compared part by part after links and .. are resolved, so
        // /srv/content2/a.json does not count as inside /srv/content.
        // /srv/content/levels/Level3.json becomes levels/Level3.json.
        const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (rootEnd != root.end())
            throw std::runtime_error("--level-config: '" + file + "' is outside the content folder " +
                                     root.string() + " (a level names its pieces by content path)");
        return full.lexically_relative(root).generic_string();
    }
    // Normalising first leaves a leading .. only when the path climbs out of the folder:
    // levels/../../x becomes ../x and is refused.
    const fs::path rel = fs::path(file).lexically_normal();
    if (rel.is_absolute() || (!rel.empty() && *rel.begin() == ".."))
        throw std::runtime_error("--level-config: '" + file + "' does not exist");
    // A name without an extension is looked up with .json added, so levels/Level3 finds
    // levels/Level3.json.
    const fs::path inContent =
        fs::path(contentRoot) / (rel.has_extension() ? rel : fs::path(rel.string() + ".json"));
    if (!fs::is_regular_file(inContent, ec))
        throw std::runtime_error("--level-config: '" + file + "' is neither a file nor a level in " +
                                 root.string());
    return rel.generic_string();
}

void LevelOverride::Install(engine::Runtime& runtime, const std::string& file) {
    const std::string path = ContentPathOf(file, runtime.assets().root());
    std::shared_ptr<HCLevelConfig> level = runtime.assets().Load<HCLevelConfig>(path);
    if (!level)
        throw std::runtime_error("--level-config: '" + file +
                                 "' is not a level description (type HCLevelConfig)");
    Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing();
    // A missing SDK object and a missing manager both end in the one error below.
    GameLevelManager* levels = sdk ? sdk->GetManager<GameLevelManager>() : nullptr;
    if (!levels)
        throw std::runtime_error("--level-config: the boot scene has no GameLevelManager to build it");
    // The level plays like any other: the merge screen's Play, then the first touch.
    levels->SetOverrideLevelConfig(std::move(level), false);
}

}  // namespace tetherdash
