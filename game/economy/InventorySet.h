#pragma once
// The shop's item sets and collection kinds.
#include <cstdint>

#include "engine/data/EnumTraits.h"

enum class InventorySet : int32_t { Balls = 0, Trails = 1 };
ENGINE_ENUM(InventorySet, Balls, Trails)

enum class CollectionCategory : int32_t { ESSENTIAL = 0, EPIC = 1 };
ENGINE_ENUM(CollectionCategory, ESSENTIAL, EPIC)
