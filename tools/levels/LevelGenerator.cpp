/*
 * Composes a draft level from a rules file and a seed, and records its fingerprint in a manifest
 * in the same folder. Run first decides whether the target may be written, then reads the rules,
 * picks the chain of pieces and applies the kind's changes. Coin positions depend on where the
 * track runs, so the level is written and built once without coins, then written again with them.
 * Random numbers are drawn only while the pieces are picked, so with the same rules and difficulty
 * a seed gives the same chain.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/SplineComputer.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/HCLevelObject.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tetherdash {

namespace {

// The rules file, read field by field so that a bad one is refused naming the field.
struct Rules {
    // One step of difficulty: the pool its middle pieces come from, how many there are, and how
    // many go between checkpoints. Bands are tried in file order, so upTo has to rise from one to
    // the next.
    struct Band {
        double upTo = 1.0;
        std::vector<std::string> pieces;
        int minCount = 1, maxCount = 1;
        int checkpointEvery = 3;
    };
    std::string start, finish, checkpoint, piecesFolder, coinLine;
    std::vector<Band> bands;
    // hazards is matched against pool entries as they are written there, coinLinePieces against
    // the object names of the built pieces.
    std::set<std::string> hazards, coinLinePieces;
    std::vector<std::string> restPieces;
    double restAfterHazardBelow = 0.0;
    float coinLineHeight = 2.5f, coinLineMinSpacing = 40.f;
    json level;
    json kinds;
};

[[noreturn]] void Refuse(const std::string& field, const std::string& expected) {
    throw std::runtime_error(std::string(LevelGenerator::RULES) + ": " + field + ": expected " + expected);
}

// Asking for number_float accepts whole numbers too, so an upTo written as 1 passes; any other
// type has to match exactly. Asking for number_unsigned therefore refuses -1 and 3.0 alike, while
// 0 gets through and is left to the caller. The reference points into j and lives no longer than j
// does.
const json& Field(const json& j, const std::string& name, json::value_t type, const std::string& expected) {
    if (!j.is_object() || !j.contains(name)) Refuse(name, expected);
    const json& v = j[name];
    const bool ok = type == json::value_t::number_float ? v.is_number() : v.type() == type;
    if (!ok) Refuse(name, expected);
    return v;
}

std::vector<std::string> Strings(const json& j, const std::string& name) {
    const json& v = Field(j, name, json::value_t::array, "a list of piece names");
    std::vector<std::string> out;
    for (const json& s : v) {
        if (!s.is_string()) Refuse(name, "a list of piece names");
        out.push_back(s.get<std::string>());
    }
    return out;
}

Rules ReadRules(engine::Assets& assets) {
    const json& j = assets.Json(LevelGenerator::RULES);
    Rules r;
    const auto str = [&](const char* name) { return Field(j, name, json::value_t::string, "a content path").get<std::string>(); };
    r.start = str("start");
    r.finish = str("finish");
    r.checkpoint = str("checkpoint");
    r.piecesFolder = str("piecesFolder");
    r.coinLine = str("coinLine");
    const json& bands = Field(j, "bands", json::value_t::array, "a list of difficulty bands");
    for (size_t i = 0; i < bands.size(); ++i) {
        const std::string at = "bands[" + std::to_string(i) + "]";
        Rules::Band b;
        b.upTo = Field(bands[i], "upTo", json::value_t::number_float, "a number 0..1").get<double>();
        for (const std::string& p : Strings(bands[i], "pieces")) b.pieces.push_back(p);
        if (b.pieces.size() < 2) Refuse(at + ".pieces", "at least two pieces (no piece may follow itself)");
        const json& count = Field(bands[i], "count", json::value_t::array, "[least, most] pieces");
        if (count.size() != 2 || !count[0].is_number_integer() || !count[1].is_number_integer() || count[0] < 1 ||
            count[1] < count[0] || count[1] > 64)
            Refuse(at + ".count", "[least, most] whole numbers, 1 <= least <= most <= 64");
        b.minCount = count[0];
        b.maxCount = count[1];
        b.checkpointEvery = Field(bands[i], "checkpointEvery", json::value_t::number_unsigned, "a whole number >= 1");
        if (b.checkpointEvery < 1) Refuse(at + ".checkpointEvery", "a whole number >= 1");
        r.bands.push_back(std::move(b));
    }
    if (r.bands.empty()) Refuse("bands", "at least one band");
    for (const std::string& p : Strings(j, "hazards")) r.hazards.insert(p);
    for (const std::string& p : Strings(j, "coinLinePieces")) r.coinLinePieces.insert(p);
    r.restPieces = Strings(j, "restPieces");
    if (r.restPieces.size() < 2) Refuse("restPieces", "at least two pieces");
    r.restAfterHazardBelow = Field(j, "restAfterHazardBelow", json::value_t::number_float, "a number 0..1");
    r.coinLineHeight = Field(j, "coinLineHeight", json::value_t::number_float, "a number of world units");
    r.coinLineMinSpacing = Field(j, "coinLineMinSpacing", json::value_t::number_float, "a number of world units");
    r.level = Field(j, "level", json::value_t::object, "the level description fields every draft starts with");
    r.kinds = Field(j, "kinds", json::value_t::object, "the level kinds by name");
    return r;
}

// Takes the first band whose upTo reaches the difficulty. With limits 0.3, 0.7 and 1.0, a
// difficulty of 0.3 falls in the first band and 0.31 in the second. Past the last limit the last
// band serves, which is why ReadRules refuses an empty list.
const Rules::Band& BandFor(const Rules& rules, double difficulty) {
    for (const Rules::Band& b : rules.bands)
        if (difficulty <= b.upTo) return b;
    return rules.bands.back();
}

// Any of `pool` but `previous`, picked by `random`.
std::string PickOther(const std::vector<std::string>& pool, const std::string& previous, engine::Random& random) {
    std::vector<std::string> choices;
    for (const std::string& p : pool)
        if (p != previous) choices.push_back(p);
    // Needs a name in pool other than previous; with no choices the index would point into an
    // empty vector. A name listed twice in the pool is twice as likely.
    return choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

// The chain of piece names from start to finish.
std::vector<std::string> ComposePieces(const Rules& rules, double difficulty, engine::Random& random) {
    const Rules::Band& band = BandFor(rules, difficulty);
    // The upper end of Range is exclusive, so a count of [3, 6] has to pass 7 here for 6 to come
    // up. This draw comes before the picks; changing the order would change the chain a seed
    // gives.
    const int count = random.Range(band.minCount, band.maxCount + 1);
    std::vector<std::string> middle;
    std::string previous;
    for (int i = 0; i < count; ++i) {
        // Below the threshold a hazard is followed by a pick from restPieces. At the threshold or
        // above it, two different hazards may stand side by side.
        const bool rest = difficulty < rules.restAfterHazardBelow && rules.hazards.count(previous);
        previous = PickOther(rest ? rules.restPieces : band.pieces, previous, random);
        middle.push_back(previous);
    }
    std::vector<std::string> chain{rules.start};
    for (int i = 0; i < count; ++i) {
        const std::string& name = middle[static_cast<size_t>(i)];
        // Names stay as the pool has them while picking, so that they match the hazards; the
        // folder is put in front only now. It is a plain join, so any separator must already be
        // part of piecesFolder. A name with a slash in it is taken as a full content path.
        chain.push_back(name.find('/') == std::string::npos ? rules.piecesFolder + name : name);
        // With a checkpoint every 3 pieces, 7 pieces get one after the 3rd and the 6th, but 6
        // pieces only after the 3rd: none goes directly before the finish.
        if ((i + 1) % band.checkpointEvery == 0 && i + 1 < count) chain.push_back(rules.checkpoint);
    }
    // The finish has to stay the last entry, because ApplyKind swaps it by overwriting the back of
    // the chain.
    chain.push_back(rules.finish);
    return chain;
}

// Rounds to the nearest half unit: 1.3 doubles to 2.6, rounds to 3 and comes out as 1.5.
std::string Round(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%g", std::round(v * 2.f) / 2.f);
    return s;
}

// Written the way designers write level files: one piece or group per line.
std::string Format(const json& level, const std::vector<std::string>& chain, const std::vector<engine::Vec3>& coins,
                   const std::string& coinLine) {
    std::ostringstream out;
    out << "{\"type\": \"HCLevelConfig\"";
    // The type is already written first, so the loop leaves it out. The three lists that follow
    // are written here too, so the level fields must not bring keys of those names.
    for (auto it = level.begin(); it != level.end(); ++it)
        if (it.key() != "type") out << ",\n " << json(it.key()).dump() << ": " << it.value().dump();
    out << ",\n \"LevelObjectConfigurations\": [";
    for (size_t i = 0; i < chain.size(); ++i)
        out << (i ? "," : "") << "\n   {\"LevelObject\": " << json(chain[i]).dump() << "}";
    out << "\n ],\n \"GrabConfigs\": [";
    for (size_t i = 0; i < coins.size(); ++i)
        out << (i ? "," : "") << "\n   {\"GrabConfig\": " << json(coinLine).dump() << ", \"Position\": ["
            << Round(coins[i].x) << ", " << Round(coins[i].y) << ", " << Round(coins[i].z) << "]}";
    out << "\n ],\n \"LCConfigs\": []}\n";
    return out.str();
}

// Coin lines over the middle of the calm pieces, at least the minimum spacing apart.
std::vector<engine::Vec3> PlaceCoinLines(engine::Transform& root, const Rules& rules) {
    std::vector<engine::Vec3> coins;
    // Far enough below zero that the spacing test does not hold back the first calm piece.
    float travelled = 0.f, lastCoin = -1e9f;
    for (int i = 0; i < root.childCount(); ++i) {
        auto* piece = root.GetChild(i)->gameObject()->GetComponent<HCLevelObject>();
        if (!piece || !piece->Spline()) continue;
        const float length = piece->Spline()->CalculateLength();
        const float middle = travelled + length * 0.5f;
        // Spacing is measured along the track between piece middles. With calm pieces of 30 units
        // and a minimum of 40, the middles lie at 15, 45 and 75: the first gets coins, the second
        // is only 30 further on and gets none, the third is 60 from the first and does.
        if (rules.coinLinePieces.count(piece->gameObject()->name) && middle - lastCoin >= rules.coinLineMinSpacing) {
            const engine::SplineSample s = piece->Spline()->EvaluateAtDistance(length * 0.5f);
            coins.push_back(s.position + engine::Vec3(0.f, rules.coinLineHeight, 0.f));
            lastCoin = middle;
        }
        travelled += length;
    }
    return coins;
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The kind's finish piece and fields over the rules' level fields; for races the number of
// computer racers and their pause between shots, from easy to hard with the difficulty.
void ApplyKind(const Rules& rules, const std::string& kind, double difficulty, json& level,
               std::vector<std::string>& chain) {
    // Checked for the default kind as well, so "solo" needs an entry in the rules, if only an
    // empty object.
    if (!rules.kinds.contains(kind) || !rules.kinds[kind].is_object()) Refuse("kinds." + kind, "a kind of level named by --kind");
    const json& k = rules.kinds[kind];
    const std::string at = "kinds." + kind;
    if (k.contains("finish")) {
        if (!k["finish"].is_string()) Refuse(at + ".finish", "a content path");
        chain.back() = k["finish"].get<std::string>();
    }
    if (k.contains("level")) {
        if (!k["level"].is_object()) Refuse(at + ".level", "level description fields");
        // Fields of the kind replace those of the same name from the rules; the racer count and
        // shot pauses set below replace both.
        level.update(k["level"]);
    }
    if (k.contains("racers")) {
        const json& r = k["racers"];
        if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() || !r[1].is_number_integer() || r[0] < 1 ||
            r[1] < r[0])
            Refuse(at + ".racers", "[least, most] computer racers");
        // For [1, 4] at difficulty 0.5 this gives 2.5, which lround takes up to 3 racers.
        level["NumberOfAI"] = static_cast<int>(std::lround(Lerp(r[0].get<double>(), r[1].get<double>(), difficulty)));
    }
    if (k.contains("shootWaitEasy") || k.contains("shootWaitHard")) {
        // A missing half becomes null and fails the array test below, so giving only one of the
        // two is refused.
        const json& easy = k.value("shootWaitEasy", json());
        const json& hard = k.value("shootWaitHard", json());
        for (const json* w : {&easy, &hard})
            if (!w->is_array() || w->size() != 2 || !(*w)[0].is_number() || !(*w)[1].is_number())
                Refuse(at + ".shootWaitEasy/shootWaitHard", "[least, most] seconds, both given");
        // The least and the most wait move separately: easy [2, 4] and hard [1, 2] at difficulty
        // 0.25 give [1.75, 3.5].
        const double lo = Lerp(easy[0].get<double>(), hard[0].get<double>(), difficulty);
        const double hi = Lerp(easy[1].get<double>(), hard[1].get<double>(), difficulty);
        level["AIShootWaitMinMax"] = {std::round(lo * 100.0) / 100.0, std::round(hi * 100.0) / 100.0};
    }
}

// A level file or the manifest beside it, as bytes (bounded: the content folder is the designer's).
std::string ReadBytes(const fs::path& p) {
    std::string text;
    engine::RegularFile::Read(p.string(), 16u << 20, text);
    return text;
}

}  // namespace

// Gives 16 hex digits with leading zeros. Manifests keep these strings between runs, so a change
// to the arithmetic would make files generated earlier look edited by hand.
std::string LevelGenerator::Fingerprint(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char s[20];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
    return s;
}

int LevelGenerator::Run() {
    engine::RuntimeOptions ro;
    if (!m_options.contentDir.empty()) ro.contentDir = m_options.contentDir;
    engine::Runtime rt(ro);
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    engine::Assets& assets = rt.assets();

    fs::path rel = fs::path(assets.Normalize(m_options.file));
    if (rel.extension() != ".json") rel += ".json";  // "Gen_0.5" is a name, not a ".5" file
    if (rel.is_absolute() || rel.empty() || *rel.begin() != "levels") {
        std::fprintf(stderr, "tetherdash: --generate: '%s': expected a content path under levels/\n", m_options.file.c_str());
        return 1;
    }
    const fs::path target = fs::path(assets.root()) / rel;
    const fs::path manifestPath = target.parent_path() / MANIFEST;
    json manifest = json::object();
    std::error_code ec;
    if (fs::is_regular_file(manifestPath, ec)) {
        // Parses without exceptions: a damaged manifest counts as an empty one, so existing files
        // are no longer recognised and need --force.
        manifest = json::parse(ReadBytes(manifestPath), nullptr, false);
        if (!manifest.is_object()) manifest = json::object();
    }
    // The manifest lies in the target's own folder, so the file name alone is enough as a key.
    const std::string key = rel.filename().string();
    if (fs::exists(target, ec) && !m_options.force) {
        const bool ours = manifest.contains(key) && manifest[key].is_object() &&
                          manifest[key].value("fingerprint", "") == Fingerprint(ReadBytes(target));
        if (!ours) {
            std::fprintf(stderr,
                         "tetherdash: --generate: %s was changed by hand since it was generated (or was never "
                         "generated): pass --force to overwrite it\n",
                         rel.generic_string().c_str());
            return 1;
        }
    }

    // A bad rules file throws out of Run from here or from ApplyKind, before anything has been
    // written to disk.
    const Rules rules = ReadRules(assets);
    engine::Random random(m_options.seed);
    const double difficulty = std::clamp(m_options.difficulty, 0.0, 1.0);
    std::vector<std::string> chain = ComposePieces(rules, difficulty, random);
    json level = rules.level;
    ApplyKind(rules, m_options.kind, difficulty, level, chain);

    // Build the chain once to see where the track runs, then place the coin lines on it.
    fs::create_directories(target.parent_path(), ec);
    const std::string draft = Format(level, chain, {}, rules.coinLine);
    // The unnamed stream closes at the end of the statement, so the draft is complete on disk when
    // Load reads it below. A named stream would stay open, perhaps with text still in its buffer.
    std::ofstream(target, std::ios::binary) << draft;
    std::shared_ptr<GameConfig> config = assets.Load<GameConfig>("config/GameConfig");
    config->Init();
    std::vector<engine::Vec3> coins;
    float length = 0.f;
    try {
        engine::Transform* root = assets.Load<HCLevelConfig>(rel.generic_string())->BuildLevel(*config);
        coins = PlaceCoinLines(*root, rules);
        for (int i = 0; i < root->childCount(); ++i)
            if (auto* piece = root->GetChild(i)->gameObject()->GetComponent<HCLevelObject>())
                if (piece->Spline()) length += piece->Spline()->CalculateLength();
    } catch (const std::exception& e) {
        fs::remove(target, ec);
        std::fprintf(stderr, "tetherdash: --generate: the draft does not build: %s\n", e.what());
        return 1;
    }
    const std::string text = Format(level, chain, coins, rules.coinLine);
    // Binary mode keeps the newlines as they are in text, so the bytes on disk match the
    // fingerprint taken from text on platforms that translate line ends too.
    std::ofstream(target, std::ios::binary) << text;
    manifest[key] = {{"fingerprint", Fingerprint(text)}, {"seed", m_options.seed}, {"difficulty", difficulty},
                     {"kind", m_options.kind}};
    std::ofstream(manifestPath) << manifest.dump(1) << "\n";
    std::printf("generate: wrote %s (%s, difficulty %.2f, seed %llu): %zu pieces, %.0f units, %zu coin lines\n",
                rel.generic_string().c_str(), m_options.kind.c_str(), difficulty, static_cast<unsigned long long>(m_options.seed), chain.size(),
                length, coins.size());
    return 0;
}

}  // namespace tetherdash
