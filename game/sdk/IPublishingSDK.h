#pragma once
// The publishing SDK as start-up sees it: it starts, reports ready once (on the main thread, from
// Update), and then answers remote-configuration values.
#include <functional>
#include <string>

namespace Vexlo::Tech {

class IPublishingSDK {
public:
    virtual ~IPublishingSDK() = default;
    virtual void AddReadyListener(std::function<void()> listener) = 0;
    virtual void Initialize() = 0;
    // Called every frame by its host; delivers pending callbacks.
    virtual void Update() = 0;
    virtual std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) const = 0;
};

}  // namespace Vexlo::Tech
