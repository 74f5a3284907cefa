#pragma once
// Data for the current run of the application only: records under string keys and a set of
// string flags, used to hand information from one load of the game scene to the next. Records
// are held by reference, so a manager that changes a fetched record changes the stored one.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/framework/ISessionData.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/TypeName.h"

namespace Vexlo::Tech {

class SessionManager : public engine::Component, public IVexloManager {
public:
    void Init() override;

    // Stores `data` under `key`, replacing any record there.
    void AddDataToSession(const std::string& key, std::shared_ptr<ISessionData> data);
    void RemoveDataFromSession(const std::string& key);
    // The record under `key` as a T, or `defaultVal` when the key is absent.
    template <class T>
    std::shared_ptr<T> GetDataFromSession(const std::string& key,
                                          std::shared_ptr<T> defaultVal = nullptr) const {
        auto it = m_SessionDataDict.find(key);
        if (it == m_SessionDataDict.end()) return defaultVal;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(it->second);
        if (!typed && it->second)
            engine::Log::Error("SessionManager: the record under '", key, "' is a ",
                               ShortTypeName(typeid(*it->second)), ", not a ", ClassName<T>());
        return typed ? typed : defaultVal;
    }
    // As GetDataFromSession, and the key is removed when it was present.
    template <class T>
    std::shared_ptr<T> GetAndRemoveDataFromSession(const std::string& key,
                                                   std::shared_ptr<T> defaultVal = nullptr) {
        if (!m_SessionDataDict.count(key)) return defaultVal;
        std::shared_ptr<T> data = GetDataFromSession<T>(key, defaultVal);
        m_SessionDataDict.erase(key);
        return data;
    }

    void AddFlagToSession(const std::string& flag) { m_SessionFlags.insert(flag); }
    void RemoveFlagFromSession(const std::string& flag) { m_SessionFlags.erase(flag); }
    bool IsSessionFlagEnabled(const std::string& flag) const { return m_SessionFlags.count(flag) > 0; }
    // True once per raise: clears the flag when it was set.
    bool CheckSessionFlagAndClear(const std::string& flag) { return m_SessionFlags.erase(flag) > 0; }

private:
    std::set<std::string> m_SessionFlags;
    std::map<std::string, std::shared_ptr<ISessionData>> m_SessionDataDict;
};

}  // namespace Vexlo::Tech
