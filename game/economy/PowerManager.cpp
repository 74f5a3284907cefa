/*
 * Runs one coroutine per accepted pickup and counts the running ones per power in m_RunningTimers.
 * Each start is announced, but the end only when the count falls back to zero, so overlapping
 * pickups give several "on" events and one "off". OnAwake has to run first, since it fills the
 * lookup that the other methods read.
 */
#include "game/economy/PowerManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/economy/UpgradeSystemManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(PowerManager)

void PowerManager::Config::Fields(engine::FieldVisitor& f) {
    f("PowerUpType", PowerUpType);
    f("TimeUsage", TimeUsage);
    f("EventTypeTriggered", EventTypeTriggered);
    f("MagnetColliderRadius", MagnetColliderRadius);
}

void PowerManager::Fields(engine::FieldVisitor& f) {
    f("m_PowerupConfigs", m_PowerupConfigs);
}

void PowerManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
    m_PowerUpsDictionary.clear();
    // Two configurations for the same power do not add up: the later one in the list wins.
    for (const Config& c : m_PowerupConfigs) m_PowerUpsDictionary[c.PowerUpType] = c;
}

void PowerManager::OnPowerPickup(PowerUp power) {
    StartPowerTimer(power);
}

void PowerManager::StartPowerTimer(PowerUp power) {
    // Keeps unconfigured powers out, because Announce reads the map with [], which would insert a
    // default configuration.
    if (!m_PowerUpsDictionary.contains(power)) return;
    StartCoroutine(PowerTimer(power));
}

float PowerManager::PowerSeconds(PowerUp power) const {
    const auto it = m_PowerUpsDictionary.find(power);
    if (it == m_PowerUpsDictionary.end()) return 0.f;
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    const UpgradeSystemManager* upgrades = sdk ? sdk->GetManager<UpgradeSystemManager>() : nullptr;
    return it->second.TimeUsage + (upgrades ? upgrades->GetEffect(UpgradeEffect::PowerTime) : 0.f);
}

bool PowerManager::IsPowerOn(PowerUp power) const {
    const auto it = m_RunningTimers.find(power);
    return it != m_RunningTimers.end() && it->second > 0;
}

// The duration is fixed when the timer starts. With 5 s, pickups at 0 s and 3 s raise the count to
// 2; at 5 s it drops to 1 silently, and at 8 s it reaches 0 and the power is announced off.
engine::Routine PowerManager::PowerTimer(PowerUp power) {
    const float seconds = PowerSeconds(power);
    ++m_RunningTimers[power];
    Announce(power, true);
    co_await engine::WaitForSeconds(seconds);
    if (--m_RunningTimers[power] == 0) Announce(power, false);
}

void PowerManager::Announce(PowerUp power, bool status) {
    // The payload lives on this stack frame, so a listener must copy what it wants to keep after
    // the call.
    const PowerupConfig payload{status, m_PowerUpsDictionary[power]};
    const std::string* name = engine::EnumName(power);
    engine::Runtime::Get()
        .events()
        .Write("power")
        .Str("power", name ? *name : "?")
        .Str("status", status ? "start" : "end")
        .Num("seconds", PowerSeconds(power));
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->TriggerEvent(payload.Config.EventTypeTriggered, &payload);
}
