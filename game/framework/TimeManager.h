#pragma once
// Slow motion: sets the engine's time scale from named presets and keeps the physics step at
// 0.02 s x scale, so physics takes as many steps per real second while slowed. A slow-down lasts
// until ResetTime(), or for the preset's duration with SlowTimeFor(). A new slow-down or reset
// replaces a pending automatic reset, whose callback then never runs.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/Bindings.h"
#include "game/framework/Callback.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/TimeConfigData.h"

namespace Vexlo::Tech {

class TimeManager : public engine::Component, public IVexloManager {
public:
    static constexpr float BASE_FIXED_DELTA_TIME = 0.02f;

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Init() override;

    // Slows down until ResetTime().
    void SlowTime(Bindings::TimeConfig timeConfig);
    // Slows down for the preset's duration (scaled game time), then resets and calls `callback`.
    void SlowTimeFor(Bindings::TimeConfig timeConfig, Callback<> callback = {});
    // Back to normal speed.
    void ResetTime();

    bool HasPendingReset() const { return resetRoutine != 0; }

    // Sets the time scale and a matching physics step (0 stops physics).
    static void SetScale(float scale);

    std::vector<TimeConfigData> m_TimeConfigDatas;

private:
    const TimeConfigData* Preset(Bindings::TimeConfig timeConfig) const;
    void CancelPendingReset();
    engine::Routine ResetAfter(float seconds, Callback<> callback);

    std::map<Bindings::TimeConfig, TimeConfigData> m_TimeConfigToDataDict;
    engine::RoutineId resetRoutine = 0;
};

}  // namespace Vexlo::Tech
