#pragma once
// The arms of an experiment: C is the control, T1 to T5 the treatments.
#include "engine/data/EnumTraits.h"

namespace Vexlo::Tech {

enum class Treatment { C = 0, T1 = 1, T2 = 2, T3 = 3, T4 = 4, T5 = 5 };

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::Treatment, C, T1, T2, T3, T4, T5)
