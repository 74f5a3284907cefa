/*
 * Turns content paths into cached JSON, configuration assets and templates. A request is first
 * normalized to a key that the JSON and asset caches share, so different spellings of one path
 * meet in one entry. On a miss the path is resolved to a file inside the content folder, read,
 * depth-checked and parsed, and the object is built from that JSON. Reading an asset's fields can
 * load further assets through AssetRef, so LoadAsset may re-enter itself. Failures found here are
 * thrown as ContentError.
 */
#include "engine/data/Assets.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/RegularFile.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDepth.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

Assets::Assets(std::string contentDir) : m_root(std::move(contentDir)) {}
// Defined here because m_json owns a type that the header only forward-declares, and destroying it
// needs the full definition.
Assets::~Assets() = default;

std::string Assets::Normalize(const std::string& path, const std::string& extension) const {
    // The newline keeps the two parts apart: "a.b" with no extension and "a" with ".b" must not
    // share an entry.
    std::string asked = path;
    asked += '\n';
    asked += extension;
    if (auto it = m_normalized.find(asked); it != m_normalized.end()) return it->second;
    fs::path p = fs::path(path).lexically_normal();
    // Only a path without an extension gets one: "templates/ball" becomes "templates/ball.json",
    // but "ball.v2" counts as having ".v2" and stays as it is.
    if (!p.has_extension() && !extension.empty()) p += extension;
    return m_normalized.emplace(std::move(asked), p.generic_string()).first->second;
}

std::string Assets::Resolve(const std::string& path, const std::string& extension) const {
    const std::string norm = Normalize(path, extension);
    const fs::path rel(norm);
    // Emptiness is tested on the path as asked, since an empty one normalizes to ".json". After
    // normalization any ".." that climbs out stands first, so checking the first element is
    // enough.
    if (path.empty() || rel.is_absolute() || (!rel.empty() && *rel.begin() == ".."))
        throw ContentError(path, "", "a path inside the content folder");
    // Content does not change under a running game: a file found once is found again, without
    // the two canonical paths and the stat. Misses are checked each time (they end in an error).
    if (auto it = m_resolved.find(norm); it != m_resolved.end()) return it->second;
    const fs::path full = fs::path(m_root) / rel;
    std::error_code ec;
    const fs::path canonRoot = fs::weakly_canonical(m_root, ec);
    const fs::path canonFull = fs::weakly_canonical(full, ec);
    // The lexical test above can't see symbolic links, so the canonical paths are compared too.
    // This goes element by element, not by characters: "/game/content-old" does not pass as being
    // under "/game/content".
    const auto [rootEnd, _] = std::mismatch(canonRoot.begin(), canonRoot.end(), canonFull.begin(), canonFull.end());
    if (rootEnd != canonRoot.end()) throw ContentError(path, "", "a path inside the content folder");
    if (!fs::is_regular_file(full)) throw ContentError(norm, "", "a content file; it does not exist under " + m_root);
    return m_resolved.emplace(norm, full.string()).first->second;
}

bool Assets::Exists(const std::string& path, const std::string& extension) const {
    try {
        Resolve(path, extension);
        return true;
    } catch (const ContentError&) {
        return false;
    }
}

const json& Assets::Json(const std::string& path) {
    const std::string key = Normalize(path);
    auto it = m_json.find(key);
    if (it != m_json.end()) return *it->second;
    const std::string text = ReadText(Resolve(path), key);
    // Checked on the raw text, before a tree is built from it.
    if (JsonNestingDepth(text) > MAX_JSON_DEPTH)
        throw ContentError(key, "", "JSON nested at most " + std::to_string(MAX_JSON_DEPTH) + " levels deep");
    auto parsed = std::make_unique<json>();
    try {
        *parsed = json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(key, "", std::string("valid JSON (") + e.what() + ")");
    }
    // Stored only after a successful parse, so a failed file leaves no entry. The returned
    // reference survives later loads, but not Clear().
    return *m_json.emplace(key, std::move(parsed)).first->second;
}

std::string Assets::ReadText(const std::string& file, const std::string& path) {
    std::string text;
    const RegularFile::Status status = RegularFile::Read(file, MAX_FILE_BYTES, text);
    if (status != RegularFile::Status::Ok)
        throw ContentError(path, "", "a readable content file of at most " + RegularFile::SizeText(MAX_FILE_BYTES) +
                                         "; it " + RegularFile::Describe(status, MAX_FILE_BYTES));
    return text;
}

// The expected type is not checked here: Load<T> casts the result and returns null on a mismatch,
// while the asset stays cached.
std::shared_ptr<Asset> Assets::LoadAsset(const std::string& path, const std::type_info&) {
    const std::string key = Normalize(path);
    if (auto it = m_assets.find(key); it != m_assets.end()) return it->second;
    // If a refers to b and b back to a, the second request for a arrives while its mark is still
    // set and throws here instead of recursing forever.
    if (m_loading[key]) throw ContentError(key, "", "no cycle of assets referring to each other");
    m_loading[key] = true;
    // A load that fails is no longer under way: a later try must not read as a cycle.
    struct Loading {
        std::map<std::string, bool>& loading;
        const std::string& key;
        ~Loading() { loading.erase(key); }
    } loading{m_loading, key};
    const json& j = Json(key);
    if (!j.is_object()) throw ContentError(key, "/", "an object with a \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) throw ContentError(key, "/type", "the asset's type name");
    const std::string type = j["type"].get<std::string>();
    std::shared_ptr<Asset> asset = TypeRegistry::Get().CreateAsset(type);
    if (!asset) throw ContentError(key, "/type", "a known asset type, not '" + type + "'");
    asset->m_path = key;
    JsonReader reader(j, key);
    asset->Fields(reader);
    // "type" is exempt because it was read above, not by Fields().
    reader.CheckAllFieldsRead({"type"});
    reader.ResolveRefs(nullptr);
    asset->OnLoaded();
    // Cached last, so a load that throws leaves no half-filled asset behind for later callers.
    m_assets[key] = asset;
    return asset;
}

// Templates share m_assets with configuration assets, so a path already loaded as the other kind
// is an error.
std::shared_ptr<Template> Assets::LoadTemplate(const std::string& path) {
    const std::string key = Normalize(path);
    if (auto it = m_assets.find(key); it != m_assets.end()) {
        if (auto t = std::dynamic_pointer_cast<Template>(it->second)) return t;
        throw ContentError(key, "", "an object template, not a configuration asset");
    }
    const json& j = Json(key);
    if (!j.is_object()) throw ContentError(key, "/", "an object template (a JSON object)");
    auto t = std::make_shared<Template>(key, j);
    t->m_path = key;
    m_assets[key] = t;
    return t;
}

// Replaces whatever was cached under the path; holders of the earlier asset keep it. The asset
// must not be null.
void Assets::Put(const std::string& path, std::shared_ptr<Asset> asset) {
    const std::string key = Normalize(path);
    asset->m_path = key;
    m_assets[key] = std::move(asset);
}

// Assets still held elsewhere live on, but the next load of their path makes a separate instance.
void Assets::Clear() {
    m_assets.clear();
    m_json.clear();
    m_resolved.clear();
    m_normalized.clear();
}

}  // namespace engine
