#pragma once
// The remote configuration the publishing SDK hands out: text values by key. Locally it is a
// JSON object in content (config/RemoteConfig.json) with an optional override in the data folder
// (remote_config.json) whose keys win. A file that is missing is skipped quietly; one that does
// not parse or is not an object is skipped whole with one log line; a value that is neither
// text nor a number is skipped with one log line. Never fetched from anywhere.
#include <map>
#include <string>

namespace Vexlo::Tech {

class RemoteConfig {
public:
    static constexpr const char* CONTENT_FILE = "config/RemoteConfig.json";
    static constexpr const char* OVERRIDE_FILE = "remote_config.json";
    // Larger files are not read (they are not configuration).
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    // The content file, then the data folder's override over it (an empty folder: none).
    void Load(const std::string& contentDir, const std::string& dataDir);
    // Adds the values of one file over those already held; false when the file was skipped.
    bool LoadFile(const std::string& path);

    std::string GetValue(const std::string& key, const std::string& defaultValue) const;
    const std::map<std::string, std::string>& values() const { return m_Values; }

private:
    std::map<std::string, std::string> m_Values;
};

}  // namespace Vexlo::Tech
