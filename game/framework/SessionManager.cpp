/*
 * Keeps records and flags in memory for the current run. Init() empties both, so anything stored
 * before that call is lost; removing an absent key does nothing.
 */
#include "game/framework/SessionManager.h"

#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SessionManager)

void SessionManager::Init() {
    m_SessionFlags.clear();
    m_SessionDataDict.clear();
}

void SessionManager::AddDataToSession(const std::string& key, std::shared_ptr<ISessionData> data) {
    m_SessionDataDict[key] = std::move(data);
}

void SessionManager::RemoveDataFromSession(const std::string& key) {
    m_SessionDataDict.erase(key);
}

}  // namespace Vexlo::Tech
