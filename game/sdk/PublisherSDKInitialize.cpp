/*
 * Starts the publishing SDK, settles the player's control style and then opens the game scene.
 * Awake reads any stored style and starts the SDK; Update drives it each frame until it reports
 * ready through OnSDKReady. A stored style wins over remote configuration, so a player keeps the
 * one first given. The matching treatment goes to ABTestManager before OpenGameScene begins its
 * wait and switches scenes.
 */
#include "game/sdk/PublisherSDKInitialize.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Storage.h"
#include "game/framework/ISceneSwitcher.h"
#include "game/framework/VexloSDK.h"
#include "game/sdk/ABTestManager.h"
#include "game/sdk/LocalPublishingSDK.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(PublisherSDKInitialize)

namespace {

engine::PrefsStore* Prefs() {
    auto* storage = engine::Runtime::Get().GetSubsystem<engine::Storage>();
    return storage ? &storage->prefs() : nullptr;
}

ISceneSwitcher* SceneSwitcher() {
    VexloSDK* sdk = VexloSDK::Existing();
    if (!sdk) return nullptr;
    // The first match in the managers' order wins. dynamic_cast of a null pointer gives null, so
    // an empty reference is passed over.
    for (const auto& manager : sdk->orderedManagers())
        if (auto* switcher = dynamic_cast<ISceneSwitcher*>(manager.Get())) return switcher;
    return nullptr;
}

}  // namespace

void PublisherSDKInitialize::Fields(engine::FieldVisitor& f) {
    f("m_TransitionTime", m_TransitionTime);
}

void PublisherSDKInitialize::Awake() {
    engine::Runtime& runtime = engine::Runtime::Get();
    // Unscaled time matches the real-time wait in OpenGameScene, so a changed time scale does not
    // distort the stay.
    m_EnterTime = static_cast<float>(runtime.time().unscaledTime);
    if (engine::PrefsStore* prefs = Prefs()) m_ControlStyleFromPreferences = prefs->GetString(CONTROL_STYLE_PREFS_KEY);
    if (!m_SDK)
        m_SDK = std::make_unique<LocalPublishingSDK>(runtime.options().contentDir, runtime.options().dataDir);
    // Registered before Initialize, so the listener is in place however soon the SDK reports
    // ready.
    m_SDK->AddReadyListener([this] { OnSDKReady(); });
    m_SDK->Initialize();
    if (gameObject()->transform()->parent() == nullptr) gameObject()->DontDestroyOnLoad();
}

void PublisherSDKInitialize::Update() {
    if (m_SDK) m_SDK->Update();
}

void PublisherSDKInitialize::OnSDKReady() {
    bool setDimension = false;
    if (m_ControlStyleFromPreferences.empty()) {
        m_ControlStyle = m_SDK->GetRemoteConfigValue(ControlStyle, OriginalControl);
        if (engine::PrefsStore* prefs = Prefs()) {
            // Stored at once, so the next start finds this style and does not ask the
            // configuration again, even if its value has changed.
            prefs->SetString(CONTROL_STYLE_PREFS_KEY, m_ControlStyle);
            prefs->Flush();
        }
        // True when the style was chosen in this run, false when it came from the preferences.
        setDimension = true;
    } else {
        m_ControlStyle = m_ControlStyleFromPreferences;
    }
    // Any text other than NewControl, including an unknown stored one, maps to C.
    const Treatment treatment = m_ControlStyle == NewControl ? Treatment::T1 : Treatment::C;
    ABTestManager* abTests = VexloSDK::Existing() ? VexloSDK::Existing()->GetManager<ABTestManager>() : nullptr;
    if (abTests)
        abTests->SetABTest2(treatment, setDimension);
    else
        engine::Log::Error("PublisherSDKInitialize: no ABTestManager is registered; the control style stays C");
    engine::Runtime::Get()
        .events()
        .Write("sdk")
        .Str("step", "publisher ready")
        .Str("ControlStyle", m_ControlStyle)
        .Str("ABTest2", ABTestManager::TreatmentName(abTests ? abTests->ABTest2() : Treatment::C));
    StartCoroutine(OpenGameScene());
}

engine::Routine PublisherSDKInitialize::OpenGameScene() {
    const float stayed = static_cast<float>(engine::Runtime::Get().time().unscaledTime) - m_EnterTime;
    // Waits only for what is left of m_TransitionTime: with 2.5 set and 1.9 spent, 0.6 seconds.
    // The clamp turns an overrun into 0 and limits the wait to 1 second, so 3 set and 0.5 spent
    // gives 1, not 2.5.
    co_await engine::WaitForSecondsRealtime{std::clamp(m_TransitionTime - stayed, 0.f, 1.f)};
    if (ISceneSwitcher* switcher = SceneSwitcher())
        switcher->SwitchScene(GAME_SCENE);
    else
        engine::Log::Error("PublisherSDKInitialize: no scene switcher is registered; the game scene is not opened");
}

}  // namespace Vexlo::Tech
