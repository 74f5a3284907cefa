#pragma once
// One slow-motion preset of TimeManager: how slow, and for how long when timed.
#include "game/framework/Bindings.h"

namespace engine {
class FieldVisitor;
}

namespace Vexlo::Tech {

struct TimeConfigData {
    Bindings::TimeConfig TimeConfig = Bindings::TimeConfig::DefaultSlowMo;
    float SlowMotionTimeScale = 0.4f;  // the time scale while slowed
    float SlowMotionDuration = 0.3f;   // seconds of scaled game time, for SlowTimeFor
    void Fields(engine::FieldVisitor& f);
};

}  // namespace Vexlo::Tech
