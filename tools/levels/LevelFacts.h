#pragma once
// What a level description holds once it is built headless: its kind, pieces and length, where
// its track runs, and the faults found on the way (it does not load or build, or a piece does not
// start where the one before it ends). Read by the level validator and the level previews.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class GameConfig;
namespace engine {
class Runtime;
}

namespace tetherdash {

struct LevelFacts {
    std::string path;          // content path of the description ("levels/Level3.json")
    std::string kind = "solo"; // "solo", "race", "practice", "bonus", or "race+bonus"
    int pieces = 0;
    int racers = 0;            // computer balls the level asks for
    float length = 0.f;        // along the chained piece paths, world units
    engine::Vec3 trackMin{0.f}, trackMax{0.f};  // bounds of the piece paths, world
    std::vector<std::string> faults;  // empty when the level built cleanly
    bool built = false;
};

// Largest distance a piece may start from the end of the one before it, world units.
constexpr float MAX_CHAIN_GAP = 0.05f;

// Loads and builds `path` in `runtime` (which needs the physics world) with `config`.
LevelFacts InspectLevel(engine::Runtime& runtime, GameConfig& config, const std::string& path);

// A level named by a level list; `fault` says when the list names a file that is not there.
struct ListedLevel {
    std::string path;
    std::string fault;
};

// Every level of every level list under the content folder's config/ (lists in file order,
// levels in list order, each level once). Read from the lists' JSON, so that one missing file is
// one reported entry rather than a list that does not load.
std::vector<ListedLevel> ShippedLevels(engine::Runtime& runtime);

}  // namespace tetherdash
