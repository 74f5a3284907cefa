#pragma once
// The stats a ball model rates itself on; each has one bar on the stats screen, in this order.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class MergeStatEnum : int32_t { Control = 0, ShootForce = 1, Earnings = 2 };

ENGINE_ENUM(MergeStatEnum, Control, ShootForce, Earnings)
