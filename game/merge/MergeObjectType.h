#pragma once
// The two kinds of objects that stand on the merge board.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class MergeObjectType : int32_t {
    ChestObject = 0,
    StandardObject = 1,
};

ENGINE_ENUM(MergeObjectType, ChestObject, StandardObject)
