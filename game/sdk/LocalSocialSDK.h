#pragma once
// The shipped social SDK: starts at once, never covers the game, and records each app activation
// as an analytics event. It opens no connection.
#include "game/sdk/ISocialSDK.h"

namespace Vexlo::Tech {

class LocalSocialSDK : public ISocialSDK {
public:
    bool IsInitialized() const override { return m_Initialized; }
    void Init(std::function<void(bool)> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;

private:
    bool m_Initialized = false;
};

}  // namespace Vexlo::Tech
