#pragma once
// Progress kept across runs: each persistent manager stores one payload record under one fixed
// key of the save file "gameData". Reads and writes go to the in-memory copy loaded at Init();
// CommitDB() writes it to disk, which happens when the application loses focus, before every
// scene switch by build index (OnBeforeSwitchScene), on a clean quit and when a caller asks. A
// killed run loses at most what came after the last commit. A record that changes many times
// between commits (a mission's counts) may be stored at the next commit instead of at each change.
//
// Payloads are plain structs with Fields(); their field names are the stored form.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/storage/Storage.h"
#include "game/framework/IVexloManager.h"

namespace Vexlo::Tech {

class DBManager : public engine::Component, public IVexloManager {
public:
    static constexpr const char* DB_FILE_NAME = engine::SaveFile::DEFAULT_NAME;

    void Init() override;
    void OnApplicationFocus(bool focused) override;
    // A desktop window can close without losing focus first: a clean quit commits too.
    void OnApplicationQuit() override { CommitDB(); }

    // A new copy of the record under `key`, or `defaultVal` when the key is absent.
    template <class T>
    T GetPayload(const std::string& key, const T& defaultVal) const {
        return save().Get<T>(key, defaultVal);
    }
    // Stores `payload` as it is now; later changes to it are not stored until the next call.
    template <class T>
    void SetPayload(const std::string& key, const T& payload) {
        save().Set(key, payload);
    }
    // As SetPayload, and that one record goes into the file on disk at the end of the frame, in
    // one write with the frame's other such records (every other uncommitted change stays in
    // memory). A record stored many times a second (the coin balance) costs one write a frame.
    template <class T>
    void WritePayloadAtFrameEnd(const std::string& key, const T& payload) {
        save().WriteAtFrameEnd(key, payload);
    }
    void DeletePayload(const std::string& key) { save().DeleteKey(key); }
    bool HasKey(const std::string& key) const { return save().HasKey(key); }

    // Writes the in-memory copy to disk.
    void CommitDB();
    // `write` stores `key`'s record (with SetPayload) at the next CommitDB or DumpDB rather than
    // now, if `owner` is still there then. One pending write per key: asking again changes nothing.
    void SetPayloadAtCommit(const std::string& key, engine::Component& owner, std::function<void()> write);
    // Runs the pending write of `key` now, if there is one (its owner is going away).
    void WritePending(const std::string& key);
    void DeleteDB() { save().DeleteAll(); }
    void ClearDB() { save().DeleteAll(); }
    // Logs every key with its stored value.
    void DumpDB();
    // Deletes every entry of the preferences store.
    void DeletePreferences();
    // Called before every scene switch by build index.
    void OnBeforeSwitchScene() { CommitDB(); }

private:
    struct PendingWrite {
        std::string key;
        engine::Ref<engine::Component> owner;
        std::function<void()> write;
    };
    void WriteAllPending();
    std::vector<PendingWrite> m_pending;  // kept storage: marking a record allocates nothing once warm
    // The runner's stores; a run without them (tests, tools) gets memory-only ones here.
    static engine::Storage& Stores();
    static engine::SaveFile& save() { return Stores().save(); }
};

}  // namespace Vexlo::Tech
