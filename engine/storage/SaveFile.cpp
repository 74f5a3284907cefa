#include "engine/storage/SaveFile.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDepth.h"
#include "engine/data/JsonVisitors.h"

namespace engine {

using nlohmann::json;

struct SaveFile::Data {
    json values = json::object();  // the records, as the game sees them
    json onDisk = json::object();  // what the file holds (after a recovery: the backup's records), so a
                                   // write-through adds only its key
    std::set<std::string> repaired;    // keys whose repairs were logged, so each is said once
    json frameWrites = json::object();  // WriteAtFrameEnd's values, for the frame's write
    std::vector<uint64_t> frameLines;   // their event log lines, held until that write is done
};

namespace {
std::string PathIn(const std::string& dataDir, const std::string& fileName) {
    if (dataDir.empty()) return {};
    return dataDir.back() == '/' ? dataDir + fileName : dataDir + "/" + fileName;
}
}  // namespace

SaveFile::SaveFile(const std::string& dataDir, const std::string& name)
    : m_data(std::make_unique<Data>()), m_fileName(name + ".json"), m_file(PathIn(dataDir, m_fileName)) {}

SaveFile::~SaveFile() { FlushFrameWrites(); }

StoreSource SaveFile::Init() {
    FlushFrameWrites();  // the load below replaces what is in memory
    const StoreSource source = m_file.Load(m_data->values);
    // Recovered from the backup, the backup's records are the base every later write builds on:
    // a write-through of one key must not write a main file that lacks the rest of the progress.
    // Until a write succeeds the store knows its main file is not good (dirty() stays true) and
    // the backup is not rotated away.
    m_data->onDisk = m_data->values;
    m_data->repaired.clear();
    return source;
}

bool SaveFile::ReadValue(const std::string& key, const ValueVisit& visit) const {
    const auto it = m_data->values.find(key);
    if (it == m_data->values.end()) return false;
    try {
        JsonReader reader(*it, m_fileName, "/" + key);
        // Fields this build does not know pass; a field it cannot read (a changed kind, an enum
        // member it lacks, a number past its range) costs that field alone, with a log line.
        reader.SetIgnoreUnknownFields(true);
        reader.SetLenient(true);
        reader.SetWarnings(m_data->repaired.count(key) == 0);
        visit(reader);
        if (reader.repairs() > 0) m_data->repaired.insert(key);
        return true;
    } catch (const ContentError& e) {
        // A record that is not a record at all must not stop the game either: the caller's
        // default stands and the stored text stays as it was.
        Log::Warn("storage: ", e.what(), "; using the default for '", key, "'");
        return false;
    }
}

bool SaveFile::StoreValue(const std::string& key, const ValueVisit& visit, Mode mode) {
    json value;
    JsonWriter writer(value);
    visit(writer);
    return Store(key, std::move(value), mode);
}

bool SaveFile::Store(const std::string& key, json value, Mode mode) {
    m_data->repaired.erase(key);
    if (mode == Mode::InMemory) {
        m_data->values[key] = std::move(value);
        return true;
    }
    m_data->values[key] = value;
    if (mode == Mode::AtFrameEnd) {
        m_data->frameWrites[key] = std::move(value);
        if (Runtime* rt = Runtime::Current()) {
            const uint64_t line =
                rt->events().Write("save").Str("file", m_fileName).Str("op", "write-through").Hold();
            if (line != 0) m_data->frameLines.push_back(line);
        }
        return true;
    }
    json next = m_data->onDisk;
    next[key] = std::move(value);
    const bool ok = m_file.Save(next);
    if (ok) m_data->onDisk = std::move(next);
    LogSave("write-through", ok);
    return ok;
}

std::string SaveFile::GetJson(const std::string& key, const std::string& defaultText) const {
    const auto it = m_data->values.find(key);
    if (it == m_data->values.end()) return defaultText;
    return it->dump(-1, ' ', false, json::error_handler_t::replace);
}

bool SaveFile::SetJson(const std::string& key, const std::string& jsonText) {
    json value = JsonNestingDepth(jsonText) > MAX_JSON_DEPTH ? json(json::value_t::discarded)
                                                              : json::parse(jsonText, nullptr, false);
    if (value.is_discarded()) {
        Log::Warn("storage: the value for '", key, "' is not JSON text; nothing stored");
        return false;
    }
    return Store(key, std::move(value), Mode::InMemory);
}

bool SaveFile::HasKey(const std::string& key) const {
    return m_data->values.contains(key);
}
void SaveFile::DeleteKey(const std::string& key) {
    m_data->values.erase(key);
}
void SaveFile::DeleteAll() {
    m_data->values = json::object();
}

std::vector<std::pair<std::string, std::string>> SaveFile::Dump() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto it = m_data->values.begin(); it != m_data->values.end(); ++it)
        out.emplace_back(it.key(), it->dump(-1, ' ', false, json::error_handler_t::replace));
    return out;
}

std::vector<std::string> SaveFile::Keys() const {
    std::vector<std::string> out;
    for (auto it = m_data->values.begin(); it != m_data->values.end(); ++it) out.push_back(it.key());
    return out;
}

bool SaveFile::dirty() const {
    return !m_file.inMemory() && (!m_file.fileIsGood() || m_data->values != m_data->onDisk);
}

bool SaveFile::FlushFrameWrites() {
    if (m_data->frameWrites.empty()) return true;
    json next = m_data->onDisk;
    for (auto it = m_data->frameWrites.begin(); it != m_data->frameWrites.end(); ++it) next[it.key()] = *it;
    const bool ok = m_file.Save(next);
    if (ok) m_data->onDisk = std::move(next);
    CloseFrameLines(ok);
    return ok;
}

void SaveFile::CloseFrameLines(bool ok) {
    m_data->frameWrites = json::object();
    if (Runtime* rt = Runtime::Current())
        for (const uint64_t line : m_data->frameLines) rt->events().CloseHeld(line, "ok", ok);
    m_data->frameLines.clear();
}

bool SaveFile::Commit() {
    // The memory copy holds the frame's gathered values: this write takes them along.
    if (m_file.inMemory()) {
        CloseFrameLines(true);
        return true;
    }
    const bool ok = m_file.Save(m_data->values);
    if (ok) m_data->onDisk = m_data->values;
    CloseFrameLines(ok);
    LogSave("commit", ok);
    return ok;
}

void SaveFile::LogSave(const char* op, bool ok) const {
    if (Runtime* rt = Runtime::Current())
        rt->events().Write("save").Str("file", m_fileName).Str("op", op).Bool("ok", ok);
}

}  // namespace engine
