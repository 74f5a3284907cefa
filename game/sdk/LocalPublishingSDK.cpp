/*
 * Loads the configuration within Initialize but reports ready only from the next Update, so
 * listeners added just after Initialize are still told.
 */
#include "game/sdk/LocalPublishingSDK.h"

namespace Vexlo::Tech {

LocalPublishingSDK::LocalPublishingSDK(std::string contentDir, std::string dataDir)
    : m_ContentDir(std::move(contentDir)), m_DataDir(std::move(dataDir)) {}

void LocalPublishingSDK::AddReadyListener(std::function<void()> listener) {
    m_ReadyListeners.push_back(std::move(listener));
}

void LocalPublishingSDK::Initialize() {
    m_Config.Load(m_ContentDir, m_DataDir);
    m_ReadyPending = true;
}

void LocalPublishingSDK::Update() {
    if (!m_ReadyPending) return;
    m_ReadyPending = false;
    // The copy lets a listener add another one without invalidating this loop; the newcomer is not
    // called in this round.
    const auto listeners = m_ReadyListeners;
    for (const auto& listener : listeners) listener();
}

std::string LocalPublishingSDK::GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) const {
    return m_Config.GetValue(key, defaultValue);
}

}  // namespace Vexlo::Tech
