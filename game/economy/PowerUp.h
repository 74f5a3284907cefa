/*
 * Kinds of power-up, which key PowerManager's configurations and running timers.
 */
#pragma once
// The track's power-ups.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class PowerUp : int32_t { CoinMagnet = 0 };
ENGINE_ENUM(PowerUp, CoinMagnet)
