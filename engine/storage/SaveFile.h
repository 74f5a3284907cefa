#pragma once
// The save file: keyed records held in memory, loaded whole from `<data-dir>/<name>.json` at
// Init and written back atomically by Commit (the previous good file stays as `.bak`).
// Records are anything the FieldVisitor handles: plain values, lists, maps, structs with
// Fields(). Field names are the stored form; a stored record may lack fields (older build: they
// keep their defaults) or carry unknown ones (newer build: ignored).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldVisitor.h"
#include "engine/storage/JsonStoreFile.h"

namespace engine {

class SaveFile {
public:
    static constexpr const char* DEFAULT_NAME = "gameData";

    // An empty `dataDir` keeps the save in memory: Commit then writes nothing.
    explicit SaveFile(const std::string& dataDir, const std::string& name = DEFAULT_NAME);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Loads the whole file (with recovery), replacing whatever is in memory.
    StoreSource Init();

    // The record under `key`, or `defaultValue` when absent or unreadable (logged).
    template <class T>
    T Get(const std::string& key, const T& defaultValue = T{}) const {
        T out{};
        return TryGet(key, out) ? out : defaultValue;
    }
    // Reads the record under `key` into `out`; false (leaving `out` alone) when absent or
    // unreadable. Fields missing from the stored record keep T's own defaults.
    template <class T>
    bool TryGet(const std::string& key, T& out) const {
        T read{};
        if (!ReadValue(key, [&read](FieldVisitor& f) { Visit(f, read); })) return false;
        out = std::move(read);
        return true;
    }

    // Stores a serialized copy: later edits of `value` are not in the save.
    template <class T>
    void Set(const std::string& key, const T& value) {
        StoreValue(key, Writer(value), Mode::InMemory);
    }
    // Sets `key` and writes that one value straight into the file on disk, leaving every other
    // uncommitted change in memory only. False when the disk refused.
    template <class T>
    bool WriteThrough(const std::string& key, const T& value) {
        return StoreValue(key, Writer(value), Mode::WriteThrough);
    }
    // Sets `key` and writes that one value into the file on disk at the end of the frame, in one
    // atomic write with every other such value of the frame (FlushFrameWrites). For a record
    // stored many times a second: a run killed before the frame is drawn loses only that frame's
    // values, which nobody has seen yet. A commit in between writes them too.
    template <class T>
    void WriteAtFrameEnd(const std::string& key, const T& value) {
        StoreValue(key, Writer(value), Mode::AtFrameEnd);
    }
    // Writes what WriteAtFrameEnd gathered since the last write; false when the disk refused
    // (the values then stay in memory for the next commit, as a refused write-through does).
    bool FlushFrameWrites();

    // Plain JSON text, for callers storing values without a record type.
    std::string GetJson(const std::string& key, const std::string& defaultText = "null") const;
    // False (logged, nothing stored) when `jsonText` does not parse.
    bool SetJson(const std::string& key, const std::string& jsonText);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // The keys in order, each with its stored value as JSON text.
    std::vector<std::pair<std::string, std::string>> Dump() const;
    std::vector<std::string> Keys() const;

    // Writes the in-memory copy to disk atomically. False when the disk refused.
    bool Commit();
    // True when memory holds changes the file on disk lacks.
    bool dirty() const;

    const std::string& path() const { return m_file.path(); }

private:
    using ValueVisit = std::function<void(FieldVisitor&)>;

    template <class T>
    static ValueVisit Writer(const T& value) {
        // The writer visits through a non-const reference; it visits a copy.
        return [copy = value](FieldVisitor& f) mutable { Visit(f, copy); };
    }
    enum class Mode { InMemory, WriteThrough, AtFrameEnd };
    bool ReadValue(const std::string& key, const ValueVisit& visit) const;
    bool StoreValue(const std::string& key, const ValueVisit& visit, Mode mode);
    bool Store(const std::string& key, nlohmann::json value, Mode mode);
    void LogSave(const char* op, bool ok) const;
    // Ends the log lines of the frame's gathered writes with how their write went.
    void CloseFrameLines(bool ok);

    struct Data;
    std::unique_ptr<Data> m_data;
    std::string m_fileName;  // names the file in messages
    JsonStoreFile m_file;
};

}  // namespace engine
