/*
 * Builds level descriptions headless and reports what came out, and lists the levels the content
 * folder names. InspectLevel loads a description, has it build its chain of pieces, runs one frame
 * and hands the root to ReadChain, which adds up length, bounds and gaps. Standard exceptions on
 * the way become text in the returned facts instead of reaching the caller. ShippedLevels works on
 * raw JSON and builds nothing; its entries without a fault are paths ready for InspectLevel.
 */
#include "tools/levels/LevelFacts.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/spline/SplineComputer.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/HCLevelObject.h"
#include "game/levels/LevelListSO.h"

namespace fs = std::filesystem;

namespace tetherdash {

namespace {

// Order matters: practice wins over the other flags, and race with bonus is tested before either
// flag alone, or a level with both would come out as "race".
std::string KindOf(const HCLevelConfig& level) {
    if (level.IsPracticeLevel) return "practice";
    if (level.IsAILevel && level.IsBonusLevel) return "race+bonus";
    if (level.IsAILevel) return "race";
    if (level.IsBonusLevel) return "bonus";
    return "solo";
}

// Both values arrive as doubles, so fmt may hold only floating-point conversions; with a single
// conversion the spare b is ignored.
std::string Format(const char* fmt, double a, double b = 0.0) {
    char line[200];
    std::snprintf(line, sizeof line, fmt, a, b);
    return line;
}

// Walks the built pieces in chain order: length, bounds and the gaps between them.
void ReadChain(engine::Transform& root, LevelFacts& facts) {
    bool first = true, haveEnd = false;
    engine::Vec3 previousEnd(0.f);
    for (int i = 0; i < root.childCount(); ++i) {
        auto* piece = root.GetChild(i)->gameObject()->GetComponent<HCLevelObject>();
        if (!piece) continue;
        ++facts.pieces;
        engine::SplineComputer* spline = piece->Spline();
        if (!spline || spline->pointCount() < 2) {
            facts.faults.push_back("piece " + std::to_string(facts.pieces) + " (" + piece->gameObject()->name +
                                   ") has no path to chain along");
            // Forgets the last known end, so the piece after a pathless one is not measured
            // against a piece that is not its neighbour.
            haveEnd = false;
            continue;
        }
        const engine::Vec3 start = spline->EvaluatePoint(0).position;
        const engine::Vec3 end = spline->LastPointSample().position;
        // With the previous end at z = 40.00, a start at 40.03 passes and one at 40.10 is reported
        // as 0.10 units off.
        if (haveEnd && glm::length(start - previousEnd) > MAX_CHAIN_GAP)
            facts.faults.push_back("piece " + std::to_string(facts.pieces) + " (" + piece->gameObject()->name + ")" +
                                   Format(" starts %.2f units from the end of the piece before it",
                                          glm::length(start - previousEnd)));
        facts.length += spline->CalculateLength();
        // The first sample replaces the zero bounds outright; otherwise the world origin would
        // count as part of the track.
        for (const engine::Vec3& p : {start, end, spline->EvaluatePosition(0.5)}) {
            facts.trackMin = first ? p : glm::min(facts.trackMin, p);
            facts.trackMax = first ? p : glm::max(facts.trackMax, p);
            first = false;
        }
        previousEnd = end;
        haveEnd = true;
    }
    if (facts.pieces == 0) facts.faults.push_back("LevelObjectConfigurations: no track piece");
}

}  // namespace

LevelFacts InspectLevel(engine::Runtime& runtime, GameConfig& config, const std::string& path) {
    LevelFacts facts;
    facts.path = path;
    try {
        facts.path = runtime.assets().Normalize(path);
        std::shared_ptr<HCLevelConfig> level = runtime.assets().Load<HCLevelConfig>(facts.path);
        if (!level) {
            facts.faults.push_back(facts.path + ": type: expected a level description (HCLevelConfig)");
            return facts;
        }
        // Kind and racers are filled in before the build, so they survive in the result when
        // BuildLevel throws.
        facts.kind = KindOf(*level);
        facts.racers = level->IsAILevel ? level->NumberOfAI : 0;
        engine::Transform* root = level->BuildLevel(config);
        runtime.Frame(0.021f);  // one physics step: colliders take the poses the chain gave them
        // A null root adds no fault text; built staying false is the sign of it.
        facts.built = root != nullptr;
        if (root) ReadChain(*root, facts);
    } catch (const std::exception& e) {
        facts.faults.push_back(e.what());
    }
    return facts;
}

std::vector<ListedLevel> ShippedLevels(engine::Runtime& runtime) {
    engine::Assets& assets = runtime.assets();
    std::vector<std::string> lists;
    std::error_code ec;
    const fs::path root = fs::path(assets.root());
    for (auto it = fs::recursive_directory_iterator(root / "config", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string rel = fs::relative(it->path(), root).generic_string();
        const nlohmann::json& j = assets.Json(rel);
        if (j.is_object() && j.value("type", "") == "LevelListSO") lists.push_back(rel);
    }
    // Directory iteration has no set order, so sorting keeps the level order stable between runs.
    // It goes by character: Levels10.json comes before Levels2.json.
    std::sort(lists.begin(), lists.end());
    std::vector<ListedLevel> levels;
    std::set<std::string> seen;
    for (const std::string& list : lists) {
        const nlohmann::json& entries = assets.Json(list).value("LevelDatas", nlohmann::json::array());
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string where = list + ": LevelDatas[" + std::to_string(i) + "].Level";
            const nlohmann::json* level = entries[i].is_object() && entries[i].contains("Level") ? &entries[i]["Level"] : nullptr;
            if (!level || !level->is_string()) {
                levels.push_back({where, where + ": expected the content path of a level description"});
                continue;
            }
            const std::string path = level->get<std::string>();
            if (!assets.Exists(path)) {
                levels.push_back({path, where + ": no level file '" + path + "' in the content folder"});
                continue;
            }
            const std::string normal = assets.Normalize(path);
            // Compared after normalising, and the first mention keeps its place. Faulty entries
            // bypass this set, so a missing file listed twice is reported twice.
            if (seen.insert(normal).second) levels.push_back({normal, ""});
        }
    }
    return levels;
}

}  // namespace tetherdash
