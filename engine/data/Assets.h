#pragma once
// Content files by path, relative to the content folder: parsed JSON, configuration assets
// (loaded once and shared) and object templates. Paths never leave the content folder.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/Asset.h"

namespace engine {

class Template;

class Assets {
public:
    explicit Assets(std::string contentDir);
    ~Assets();

    const std::string& root() const { return m_root; }
    // The file behind a content path ("templates/ball" or "templates/ball.json"). Throws a
    // ContentError when the path leaves the content folder or names no file.
    std::string Resolve(const std::string& path, const std::string& extension = ".json") const;
    bool Exists(const std::string& path, const std::string& extension = ".json") const;
    // The content path in normal form ("templates/ball.json").
    std::string Normalize(const std::string& path, const std::string& extension = ".json") const;

    // No content file is larger; the biggest shipped one is about 13 KB.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    // A parsed JSON file, cached. Deeper than MAX_JSON_DEPTH or larger than MAX_FILE_BYTES is a
    // content error.
    const nlohmann::json& Json(const std::string& path);
    // The bytes of the content file `file` (as Resolve gives it), named `path` in errors.
    static std::string ReadText(const std::string& file, const std::string& path);

    // A configuration asset of type T (its file's "type" must name T or a type derived from it).
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, typeid(T)));
    }
    std::shared_ptr<Asset> LoadAsset(const std::string& path, const std::type_info& expected);
    std::shared_ptr<Template> LoadTemplate(const std::string& path);
    // Registers an asset made in code under a path (tests, generated content).
    void Put(const std::string& path, std::shared_ptr<Asset> asset);
    void Clear();

private:
    std::string m_root;
    std::map<std::string, std::unique_ptr<nlohmann::json>> m_json;
    std::map<std::string, std::shared_ptr<Asset>> m_assets;
    std::map<std::string, bool> m_loading;
    mutable std::map<std::string, std::string> m_resolved;  // normal path -> file, for files found
    // Path as asked (with its extension after a '\n') -> normal form: every level asks the
    // same few hundred paths again, and the path algebra costs more than the lookup.
    mutable std::unordered_map<std::string, std::string> m_normalized;
};

// A reference field to an asset: written in content as its path.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> p) : m_ptr(std::move(p)) {}
    T* Get() const { return m_ptr.get(); }
    T* operator->() const { return m_ptr.get(); }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    const std::shared_ptr<T>& shared() const { return m_ptr; }
    std::string path() const { return m_ptr ? m_ptr->assetPath() : std::string(); }

    template <class V>
    void VisitWith(V& f);

private:
    std::shared_ptr<T> m_ptr;
};

}  // namespace engine

#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"

namespace engine {
template <class T>
template <class V>
void AssetRef<T>::VisitWith(V& f) {
    if (std::shared_ptr<void> asset = m_ptr; f.AssetPointer(asset)) {
        if (f.reading()) m_ptr = std::static_pointer_cast<T>(asset);
        return;
    }
    std::string p = f.reading() ? std::string() : path();
    if (!f.reading()) {
        if (p.empty()) {
            f.WriteNull();
        } else {
            f.Value(p);
        }
        return;
    }
    if (f.IsNull()) {
        m_ptr.reset();
        return;
    }
    f.Value(p);
    Assets& assets = Runtime::Get().assets();
    if (!assets.Exists(p)) f.Fail("the path of an existing asset; '" + p + "' does not exist");
    if constexpr (std::is_same_v<T, Template>) {
        m_ptr = assets.LoadTemplate(p);
    } else {
        m_ptr = assets.template Load<T>(p);
        if (!m_ptr) f.Fail("an asset of the field's type at '" + p + "'");
    }
}
}  // namespace engine
