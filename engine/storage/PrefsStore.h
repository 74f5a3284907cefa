#pragma once
// The preferences store: small named ints, floats and strings in `<data-dir>/prefs.json`.
// Every change reaches the disk at once (atomic write); an empty data folder keeps it in memory.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/JsonStoreFile.h"

namespace engine {

class PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    explicit PrefsStore(const std::string& dataDir);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Reads the file (with recovery); until then the store is empty.
    StoreSource Load();

    // A key that is absent, or holds another kind of value, answers the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store now; every change already does. False when the disk refused.
    bool Flush();

    const std::string& path() const { return m_file.path(); }

private:
    void Put(const std::string& key, nlohmann::json value);

    std::unique_ptr<nlohmann::json> m_values;  // a JSON object
    JsonStoreFile m_file;
};

}  // namespace engine
