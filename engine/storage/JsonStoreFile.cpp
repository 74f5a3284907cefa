#include "engine/storage/JsonStoreFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/data/JsonDepth.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

using nlohmann::json;

JsonStoreFile::JsonStoreFile(std::string path) : m_path(std::move(path)) {}

JsonStoreFile::Outcome JsonStoreFile::ReadObject(const std::string& path, json& out, std::string& why) {
    std::string text;
    const RegularFile::Status status = RegularFile::Read(path, MAX_FILE_BYTES, text);
    if (status == RegularFile::Status::Missing) return Outcome::Missing;
    if (status != RegularFile::Status::Ok) {
        why = RegularFile::Describe(status, MAX_FILE_BYTES);
        return Outcome::Broken;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        why = "is empty";
        return Outcome::Broken;
    }
    if (JsonNestingDepth(text) > MAX_JSON_DEPTH) {
        why = "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return Outcome::Broken;
    }
    try {
        json parsed = json::parse(text);
        if (!parsed.is_object()) {
            why = "is not a JSON object";
            return Outcome::Broken;
        }
        out = std::move(parsed);
        return Outcome::Ok;
    } catch (const json::exception& e) {
        why = std::string("does not parse (") + e.what() + ")";
        return Outcome::Broken;
    }
}

StoreSource JsonStoreFile::Load(json& out) {
    out = json::object();
    m_fileGood = false;
    if (inMemory()) return StoreSource::Empty;

    // A leftover temporary file is a write that never reached its rename: the file it was
    // meant to replace is still whole, so the temporary one is simply not looked at.
    std::string why;
    const Outcome main = ReadObject(m_path, out, why);
    if (main == Outcome::Ok) {
        m_fileGood = true;
        return StoreSource::File;
    }

    std::string first;
    if (main == Outcome::Missing) {
        first = m_path + " is missing";
    } else {
        const std::string kept = AtomicFile::MoveAside(m_path, ".bad");
        first =
            m_path + " " + why + (kept.empty() ? "; it could not be moved aside" : "; kept it as " + kept);
    }

    const std::string backup = backupPath();
    std::string backupWhy;
    json fromBackup;
    const Outcome bak = ReadObject(backup, fromBackup, backupWhy);
    if (bak == Outcome::Ok) {
        out = std::move(fromBackup);
        Log::Warn("storage: ", first, "; loaded ", backup);
        return StoreSource::Backup;
    }
    if (bak == Outcome::Missing) {
        if (main == Outcome::Missing) return StoreSource::Empty;  // first run: nothing to say
        Log::Warn("storage: ", first, "; no ", backup, ", starting from defaults");
        return StoreSource::Defaults;
    }
    // A broken backup is moved aside too, so it is kept for a look but never read again.
    const std::string keptBackup = AtomicFile::MoveAside(backup, ".bad");
    Log::Warn("storage: ", first, "; ", backup, " ", backupWhy,
              keptBackup.empty() ? std::string() : " (kept as " + keptBackup + ")",
              ", starting from defaults");
    return StoreSource::Defaults;
}

bool JsonStoreFile::Save(const json& data) {
    if (inMemory()) return true;
    // Invalid UTF-8 in a stored string must not stop a save: it is replaced, not thrown on.
    const std::string text = data.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    const std::string temp = AtomicFile::WriteTemp(m_path, text);
    if (temp.empty()) return false;
    // Only a file this store knows to be good may become the backup: a broken one that could
    // not be moved aside must never replace the good .bak.
    if (!AtomicFile::Publish(temp, m_path, m_fileGood ? backupPath() : std::string())) return false;
    m_fileGood = true;
    return true;
}

}  // namespace engine
