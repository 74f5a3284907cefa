/*
 * Completes Init within the call and forwards app activations to StatsPublisher.
 */
#include "game/sdk/LocalSocialSDK.h"

#include "game/sdk/StatsPublisher.h"

namespace Vexlo::Tech {

void LocalSocialSDK::Init(std::function<void(bool)> onInitComplete, std::function<void(bool)>) {
    // Set first, so IsInitialized() is already true inside the callback.
    m_Initialized = true;
    if (onInitComplete) onInitComplete(true);
}

void LocalSocialSDK::ActivateApp() {
    StatsPublisher::ActivateApp();
}

}  // namespace Vexlo::Tech
