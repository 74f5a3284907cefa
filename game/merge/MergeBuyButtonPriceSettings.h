#pragma once
// How the price of a purchase grows with the ball level.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class MergeBuyButtonPriceSettings : int32_t {
    LINEAR = 0,
    NON_LINEAR = 1,
    EXPONENTIAL = 2,
    MULTIPLICATIVE = 3,
};

ENGINE_ENUM(MergeBuyButtonPriceSettings, LINEAR, NON_LINEAR, EXPONENTIAL, MULTIPLICATIVE)
