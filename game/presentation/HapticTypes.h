#pragma once
// The kinds of vibration the haptics library offers; content names them by member name.
#include <cstdint>

#include "engine/data/EnumTraits.h"

namespace Vexlo::Tech {

enum class HapticTypes : int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::HapticTypes, Selection, Success, Warning, Failure, LightImpact, MediumImpact,
            HeavyImpact)
