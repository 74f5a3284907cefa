/*
 * Brings up the social SDK in Awake and the analytics sink in Start. Analytics events sent between
 * the two wait in AnalyticsService until Start hands it a file sink. The social SDK's callbacks
 * lead back here: one activates the app after a successful start, the other stops or resumes game
 * time.
 */
#include "game/sdk/GameSDKInitialize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/TimeManager.h"
#include "game/sdk/AnalyticsFileSink.h"
#include "game/sdk/AnalyticsService.h"
#include "game/sdk/LocalSocialSDK.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(GameSDKInitialize)

void GameSDKInitialize::Fields(engine::FieldVisitor& f) {
    f("m_AnalyticsFileCapBytes", m_AnalyticsFileCapBytes);
}

void GameSDKInitialize::Awake() {
    if (!m_SocialSDK) m_SocialSDK = std::make_unique<LocalSocialSDK>();
    if (m_SocialSDK->IsInitialized()) {
        engine::Log::Info("Vexlo: social SDK already started; app activated");
        m_SocialSDK->ActivateApp();
    } else {
        engine::Log::Info("Vexlo: starting the social SDK");
        // The SDK may call back before Init returns, as LocalSocialSDK does. m_SocialSDK is
        // already set by then, so OnInitComplete can use it.
        m_SocialSDK->Init([this](bool ok) { OnInitComplete(ok); }, &GameSDKInitialize::OnHideGame);
    }
    if (gameObject()->transform()->parent() == nullptr) gameObject()->DontDestroyOnLoad();
}

void GameSDKInitialize::OnInitComplete(bool ok) {
    if (!ok) {
        engine::Log::Warn("Vexlo: the social SDK did not start");
        return;
    }
    engine::Log::Info("Vexlo: social SDK started; app activated");
    m_SocialSDK->ActivateApp();
}

void GameSDKInitialize::OnHideGame(bool shown) {
    engine::Log::Info("Vexlo: the social SDK ", shown ? "shows" : "hides", " the game");
    // Showing the game sets the scale to exactly 1, whatever it was before the game was hidden.
    TimeManager::SetScale(shown ? 1.f : 0.f);
}

void GameSDKInitialize::Start() {
    AnalyticsService* analytics = AnalyticsService::Current();
    const std::string& dataDir = engine::Runtime::Get().options().dataDir;
    // Without a sink the service still mirrors events to the event log.
    if (!analytics || dataDir.empty()) {
        engine::Log::Info("Vexlo: no data folder; analytics go to the event log only");
        return;
    }
    engine::Log::Info("Vexlo: starting analytics");
    analytics->Start(std::make_unique<AnalyticsFileSink>(dataDir + "/" + AnalyticsFileSink::FILE_NAME,
                                                         m_AnalyticsFileCapBytes));
}

}  // namespace Vexlo::Tech
