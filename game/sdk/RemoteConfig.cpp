/*
 * Builds a flat table of text values from two JSON files, the second laid over the first, and
 * answers lookups from it. Load empties the table first, so loading again leaves nothing from the
 * earlier files, while LoadFile alone only adds or replaces. A file must pass its checks and parse
 * as a whole before its first key is stored.
 */
#include "game/sdk/RemoteConfig.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Vexlo::Tech {

void RemoteConfig::Load(const std::string& contentDir, const std::string& dataDir) {
    m_Values.clear();
    LoadFile(contentDir + "/" + CONTENT_FILE);
    if (!dataDir.empty()) LoadFile(dataDir + "/" + OVERRIDE_FILE);
}

bool RemoteConfig::LoadFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    auto skip = [&](const std::string& why) {
        engine::Log::Warn("remote configuration: ", path, " ", why, "; its values are not used");
        return false;
    };
    if (!S_ISREG(st.st_mode)) return skip("is not a file");
    // Checked before reading, so an oversized file is never pulled into memory; exactly 65536
    // bytes still passes.
    if (static_cast<size_t>(st.st_size) > MAX_FILE_BYTES)
        return skip("is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    std::string text;
    if (engine::AtomicFile::Read(path, text) != engine::AtomicFile::ReadStatus::Ok) return skip("cannot be read");
    // The false argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return skip("is not JSON");
    if (!json.is_object()) return skip("is not a JSON object of keys and values");
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            m_Values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // Kept as decimal text, so 1 and "1" read back alike; 1.5 or true falls through to the
            // warning.
            m_Values[key] = std::to_string(value.get<int64_t>());
        } else {
            engine::Log::Warn("remote configuration: ", path, " /", key, " should be text or a whole number; ignored");
        }
    }
    return true;
}

std::string RemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) const {
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? defaultValue : it->second;
}

}  // namespace Vexlo::Tech
