#pragma once
// The stat bars of the stats screen, in display order.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class MergeStatEnum : int32_t {
    Control = 0,
    ShootForce = 1,
    Earnings = 2,
};

ENGINE_ENUM(MergeStatEnum, Control, ShootForce, Earnings)
