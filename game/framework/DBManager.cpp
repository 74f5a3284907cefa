/*
 * Progress records go through a shared in-memory save to disk, with some writes put off until a
 * commit. Deferred writes wait in m_pending as closures, one per key, and run before a commit or a
 * dump, so both work from up-to-date records. The storage comes from the runtime and is looked up
 * again on each use.
 */
#include "game/framework/DBManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(DBManager)

engine::Storage& DBManager::Stores() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (engine::Storage* s = rt.GetSubsystem<engine::Storage>()) return *s;
    engine::Log::Warn("DBManager: the runtime has no storage; progress stays in memory");
    return *rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
}

void DBManager::Init() {
    // Written straight to disk before the load, so the file exists from the first run on.
    save().WriteThrough("Dummy", std::string("Dummy"));
    save().Init();
}

void DBManager::OnApplicationFocus(bool focused) {
    if (!focused) CommitDB();
}

void DBManager::CommitDB() {
    WriteAllPending();
    save().Commit();
}

void DBManager::SetPayloadAtCommit(const std::string& key, engine::Component& owner, std::function<void()> write) {
    // The closure first queued for a key stays; a later one is dropped, even when it comes from
    // another owner.
    for (const PendingWrite& p : m_pending)
        if (p.key == key) return;
    m_pending.push_back({key, engine::Ref<engine::Component>(&owner), std::move(write)});
}

void DBManager::WritePending(const std::string& key) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->key != key) continue;
        // Taken out of the list before it runs, so a write that marks the same key again is queued
        // anew instead of being ignored.
        const PendingWrite p = std::move(*it);
        m_pending.erase(it);
        if (p.owner) p.write();
        return;
    }
}

void DBManager::WriteAllPending() {
    for (size_t i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].owner) m_pending[i].write();
    m_pending.clear();
}

void DBManager::DumpDB() {
    WriteAllPending();
    const auto entries = save().Dump();
    if (entries.empty()) engine::Log::Info("DB is empty");
    for (const auto& [key, value] : entries) engine::Log::Info("Key:", key, ", Value:", value);
}

void DBManager::DeletePreferences() {
    Stores().prefs().DeleteAll();
}

}  // namespace Vexlo::Tech
