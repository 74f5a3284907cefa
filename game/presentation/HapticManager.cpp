/*
 * Turns haptic requests into calls on the engine's haptics service, or drops them. Init must run
 * before Start, because Start reads the vibration switch through the reference that Init stores.
 * PlayHaptic asks the settings anew on each call and shares one cool-down across its types, while
 * PlayTansientHaptic relies on the value Start copied.
 */
#include "game/presentation/HapticManager.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/Haptics.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/SettingsManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(HapticManager)

void HapticManager::Fields(engine::FieldVisitor& f) {
    f("m_CoolDownSeconds", m_CoolDownSeconds, 0.f, 1e6f);
}

void HapticManager::Init() {
    m_SettingsManager = VexloSDK::Instance()->GetManager<SettingsManager>();
    if (!m_SettingsManager)
        engine::Log::Error("HapticManager: no SettingsManager is registered; no haptic will play");
}

void HapticManager::Start() {
    if (const SettingsManager* settings = m_SettingsManager.Get())
        m_CanPlayHaptik = settings->CanPlayHaptik();
}

bool HapticManager::DeviceSupportsHaptics() {
    return engine::Haptics::Find() != nullptr;
}

void HapticManager::PlayHaptic(HapticTypes type) {
    const SettingsManager* settings = m_SettingsManager.Get();
    // A request dropped here neither starts nor lengthens the cool-down: with 0.15 s, requests at
    // 0, 0.1 and 0.2 s play at 0 and 0.2.
    if (!settings || !settings->CanPlayHaptik() || !DeviceSupportsHaptics() || !m_IsCooledDown) return;
    engine::Haptics& haptics = *engine::Haptics::Find();
    switch (type) {
        case HapticTypes::Selection:
            haptics.Selection();
            break;
        case HapticTypes::Success:
            haptics.Success();
            break;
        case HapticTypes::Warning:
            haptics.Warning();
            break;
        case HapticTypes::Failure:
            haptics.Failure();
            break;
        case HapticTypes::LightImpact:
            haptics.Impact(engine::HapticImpact::Light);
            break;
        case HapticTypes::MediumImpact:
            haptics.Impact(engine::HapticImpact::Medium);
            break;
        case HapticTypes::HeavyImpact:
            haptics.Impact(engine::HapticImpact::Heavy);
            break;
    }
    // Lowered before the coroutine starts, so the write of true in CoolDown is always the later
    // one.
    m_IsCooledDown = false;
    StartCoroutine(CoolDown());
}

engine::Routine HapticManager::CoolDown() {
    co_await engine::WaitForSecondsRealtime{m_CoolDownSeconds};
    m_IsCooledDown = true;
}

void HapticManager::PlayTansientHaptic(float intensity, float sharpness) {
    // The support check also guarantees that Find() below is not null.
    if (!m_CanPlayHaptik || !DeviceSupportsHaptics()) return;
    engine::Haptics::Find()->Transient(intensity, sharpness);
}

}  // namespace Vexlo::Tech
