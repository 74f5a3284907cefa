#pragma once
// How an upgrade's price grows with the levels bought.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class UpgradeProgress : int32_t {
    LINEAR = 0,
    NON_LINEAR = 1,
    MULTIPLICATIVE = 2,
    EXPONENTIAL = 3,
    RIGGED = 4,
};

ENGINE_ENUM(UpgradeProgress, LINEAR, NON_LINEAR, MULTIPLICATIVE, EXPONENTIAL, RIGGED)

// What an upgrade does in the game; the reacting parts ask the upgrade manager for the summed
// effect of every upgrade of one kind.
enum class UpgradeEffect : int32_t {
    None = 0,
    CoinPickupRange = 1,  // coin pickup radius, units per level
    PowerTime = 2,        // power-up duration, seconds per level
    Income = 3,           // end-of-level bonus, draws of the bonus range per level
};

ENGINE_ENUM(UpgradeEffect, None, CoinPickupRange, PowerTime, Income)
