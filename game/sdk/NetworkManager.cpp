/*
 * Stops the game behind a popup when asked and lets it resume once the device reports a
 * connection. ShowNoNetworkPopup sets the time scale to 0 and starts a polling routine; that
 * routine and the Retry button both end in CloseNoNetworkPopup, which hides the popup, stops the
 * polling and sets the scale to 1. Game time stands still meanwhile, so the polling wait and the
 * button's shake run on real time.
 */
#include "game/sdk/NetworkManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/TimeManager.h"
#include "game/sdk/OsReachability.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(NetworkManager)

void NetworkManager::Fields(engine::FieldVisitor& f) {
    f("m_NetworkCheckInterval", m_NetworkCheckInterval);
    f("m_Popup", m_Popup);
    f("m_RetryButton", m_RetryButton);
    f("m_RetryPunchDegrees", m_RetryPunchDegrees, 0.f, 360.f);
    f("m_RetryPunchSeconds", m_RetryPunchSeconds, 0.f, 1e6f);
    f("m_RetryPunchVibrato", m_RetryPunchVibrato, 0, 1000000);
}

void NetworkManager::Init() {
    if (engine::GameObject* popup = m_Popup.Get()) popup->SetActive(false);
    if (engine::Button* retry = m_RetryButton.Get()) {
        // Keeps a repeated Init from binding Retry twice.
        retry->RemoveAllListeners();
        retry->AddListener([this] { HandleRetryBtnClick(); });
    }
}

IReachability& NetworkManager::Reachability() {
    // Built on first use, so a replacement set earlier is the one that answers.
    if (!m_Reachability) m_Reachability = std::make_unique<OsReachability>();
    return *m_Reachability;
}

bool NetworkManager::IsConnected() {
    m_IsConnected = Reachability().IsReachable();
    return m_IsConnected;
}

bool NetworkManager::IsPopupShowing() const {
    const engine::GameObject* popup = m_Popup.Get();
    return popup && popup->activeSelf();
}

void NetworkManager::ShowNoNetworkPopup() {
    if (engine::GameObject* popup = m_Popup.Get()) popup->SetActive(true);
    // Showing the popup again replaces the running check, so two never poll at once, and the wait
    // starts over.
    if (m_NetworkCheckCron) StopCoroutine(m_NetworkCheckCron);
    m_NetworkCheckCron = StartCoroutine(NetworkCheck());
    TimeManager::SetScale(0.f);
    engine::Runtime::Get().events().Write("network").Str("popup", "shown");
}

void NetworkManager::CloseNoNetworkPopup() {
    if (engine::GameObject* popup = m_Popup.Get()) popup->SetActive(false);
    if (m_NetworkCheckCron) StopCoroutine(m_NetworkCheckCron);
    // Zero means that no check is running.
    m_NetworkCheckCron = 0;
    TimeManager::SetScale(1.f);
    engine::Runtime::Get().events().Write("network").Str("popup", "closed");
}

engine::Routine NetworkManager::NetworkCheck() {
    while (true) {
        // The wait comes before the test: with the default interval the first check is 2 seconds
        // after the popup shows.
        co_await engine::WaitForSecondsRealtime{m_NetworkCheckInterval};
        // IsConnected() stands first so that m_IsConnected is refreshed on each pass, even with
        // the popup hidden.
        if (IsConnected() && IsPopupShowing()) {
            // Closing stops this routine: leave before it does.
            m_NetworkCheckCron = 0;
            CloseNoNetworkPopup();
            co_return;
        }
    }
}

void NetworkManager::HandleRetryBtnClick() {
    if (engine::Button* retry = m_RetryButton.Get())
        engine::Tweens::PunchRotation(retry->transform(), engine::Vec3(0.f, 0.f, m_RetryPunchDegrees),
                                      m_RetryPunchSeconds, m_RetryPunchVibrato, 1.f)
            .SetUpdate(engine::UpdateMode::Real);
    if (IsConnected()) CloseNoNetworkPopup();
}

}  // namespace Vexlo::Tech
