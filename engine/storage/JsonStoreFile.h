#pragma once
// One JSON-object file on disk with the recovery rules both stores share: atomic writes that
// keep the previous good file as `.bak`, and on load a broken file moved aside (`.bad`,
// `.bad.1`, …) before the `.bak` is tried, then defaults, with one log line saying which.
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/StoreSource.h"

namespace engine {

class JsonStoreFile {
public:
    // A store file larger than this is treated as damaged. A save after a thousand levels holds
    // a few kilobytes (see the README); this leaves room for a thousand times that.
    static constexpr size_t MAX_FILE_BYTES = 4u << 20;

    // An empty path keeps the store in memory: nothing is read or written.
    explicit JsonStoreFile(std::string path);

    // Fills `out` with a JSON object (empty unless a usable file or backup was found).
    StoreSource Load(nlohmann::json& out);
    // Replaces the file atomically with `data`; false (logged) when the disk refused.
    bool Save(const nlohmann::json& data);

    bool inMemory() const { return m_path.empty(); }
    // True while the file on disk is one this store read or wrote itself.
    bool fileIsGood() const { return m_fileGood; }
    const std::string& path() const { return m_path; }
    std::string backupPath() const { return m_path + ".bak"; }

private:
    // Reads a file as a JSON object; on failure `why` says what was wrong with it.
    enum class Outcome { Ok, Missing, Broken };
    static Outcome ReadObject(const std::string& path, nlohmann::json& out, std::string& why);

    std::string m_path;
    bool m_fileGood = false;
};

}  // namespace engine
