/*
 * Slows and restores game time, with presets looked up in a map that Init() builds from the
 * serialised list. Until Init() has run the map is empty, so a slow-down request only logs an
 * error. resetRoutine names the one pending automatic reset, 0 meaning none, and a successful
 * slow-down or a reset cancels it before setting the scale.
 */
#include "game/framework/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(TimeManager)

void TimeConfigData::Fields(engine::FieldVisitor& f) {
    f("TimeConfig", TimeConfig);
    f("SlowMotionTimeScale", SlowMotionTimeScale);
    f("SlowMotionDuration", SlowMotionDuration);
}

void TimeManager::Fields(engine::FieldVisitor& f) {
    f("m_TimeConfigDatas", m_TimeConfigDatas);
}

void TimeManager::Awake() {
    SetScale(1.f);
}

void TimeManager::Init() {
    m_TimeConfigToDataDict.clear();
    // When two entries share a TimeConfig, the later one in the list wins.
    for (const TimeConfigData& data : m_TimeConfigDatas) m_TimeConfigToDataDict[data.TimeConfig] = data;
}

const TimeConfigData* TimeManager::Preset(Bindings::TimeConfig timeConfig) const {
    auto it = m_TimeConfigToDataDict.find(timeConfig);
    if (it != m_TimeConfigToDataDict.end()) return &it->second;
    const std::string* name = engine::EnumName(timeConfig);
    engine::Log::Error("TimeManager: no preset for ", name ? *name : std::string("?"),
                       " in m_TimeConfigDatas; the time scale stays as it is");
    return nullptr;
}

void TimeManager::SetScale(float scale) {
    engine::Time& time = engine::GameTime();
    time.timeScale = scale;
    // At scale 0.4 the step becomes 0.4 x 0.02 = 0.008 s.
    time.fixedDeltaTime = scale * BASE_FIXED_DELTA_TIME;
}

void TimeManager::CancelPendingReset() {
    if (resetRoutine == 0) return;
    StopCoroutine(resetRoutine);
    resetRoutine = 0;
}

void TimeManager::SlowTime(Bindings::TimeConfig timeConfig) {
    // Looked up before anything is cancelled, so a missing preset leaves a running slow-down and
    // its pending reset untouched.
    const TimeConfigData* preset = Preset(timeConfig);
    if (!preset) return;
    CancelPendingReset();
    SetScale(preset->SlowMotionTimeScale);
}

void TimeManager::SlowTimeFor(Bindings::TimeConfig timeConfig, Callback<> callback) {
    const TimeConfigData* preset = Preset(timeConfig);
    if (!preset) return;
    CancelPendingReset();
    SetScale(preset->SlowMotionTimeScale);
    if (preset->SlowMotionDuration <= 0.f) {
        // Nothing to wait for; resetting here keeps resetRoutine from naming a finished routine.
        SetScale(1.f);
        callback();
        return;
    }
    resetRoutine = StartCoroutine(ResetAfter(preset->SlowMotionDuration, std::move(callback)));
}

void TimeManager::ResetTime() {
    CancelPendingReset();
    SetScale(1.f);
}

engine::Routine TimeManager::ResetAfter(float seconds, Callback<> callback) {
    co_await engine::WaitForSeconds{seconds};
    // Cleared before the callback runs: a callback that calls SlowTimeFor() stores a new id here,
    // which clearing afterwards would wipe.
    resetRoutine = 0;
    SetScale(1.f);
    callback();
}

}  // namespace Vexlo::Tech
