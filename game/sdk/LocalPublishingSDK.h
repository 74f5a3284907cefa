#pragma once
// The shipped publishing SDK: remote configuration from local files (RemoteConfig), ready on the
// first frame after it starts. It opens no connection.
#include <functional>
#include <string>
#include <vector>

#include "game/sdk/IPublishingSDK.h"
#include "game/sdk/RemoteConfig.h"

namespace Vexlo::Tech {

class LocalPublishingSDK : public IPublishingSDK {
public:
    LocalPublishingSDK(std::string contentDir, std::string dataDir);

    void AddReadyListener(std::function<void()> listener) override;
    void Initialize() override;
    void Update() override;
    std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) const override;

private:
    std::string m_ContentDir;
    std::string m_DataDir;
    RemoteConfig m_Config;
    std::vector<std::function<void()>> m_ReadyListeners;
    bool m_ReadyPending = false;
};

}  // namespace Vexlo::Tech
