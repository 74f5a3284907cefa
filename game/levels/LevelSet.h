#pragma once
// The level lists the progression manager can play from.
#include "engine/data/EnumTraits.h"

enum class LevelSet { Default, AI_Race };

ENGINE_ENUM(LevelSet, Default, AI_Race)
