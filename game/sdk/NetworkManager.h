#pragma once
// Connectivity: whether the device is online, and the blocking no-network popup. While the popup
// shows, game time stops; a check routine (real time, every m_NetworkCheckInterval seconds) and
// the Retry button close it once the device is online. Nothing in play waits on it: the game
// runs whole offline, and the popup shows only when asked for.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/IVexloManager.h"
#include "game/sdk/IReachability.h"

namespace engine {
class Button;
}

namespace Vexlo::Tech {

class NetworkManager : public engine::Component, public IVexloManager {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Init() override;

    // The device reports some internet reachability (also kept in m_IsConnected).
    bool IsConnected();
    void ShowNoNetworkPopup();
    void CloseNoNetworkPopup();
    // Bound to Retry: a shake of the button, then closes the popup when online.
    void HandleRetryBtnClick();

    bool IsPopupShowing() const;
    // Replaces the operating system's answer (tests).
    void SetReachability(std::unique_ptr<IReachability> reachability) { m_Reachability = std::move(reachability); }

    float m_NetworkCheckInterval = 2.f;
    float m_RetryPunchDegrees = 15.f;  // degrees of the Retry button's shake
    float m_RetryPunchSeconds = 0.5f;  // seconds of that shake
    int m_RetryPunchVibrato = 10;      // shakes in it

private:
    engine::Routine NetworkCheck();
    IReachability& Reachability();

    engine::Ref<engine::GameObject> m_Popup;
    engine::Ref<engine::Button> m_RetryButton;
    engine::RoutineId m_NetworkCheckCron = 0;
    bool m_IsConnected = true;
    std::unique_ptr<IReachability> m_Reachability;
};

}  // namespace Vexlo::Tech
