#pragma once
// The kinds of level that keep their own palette list (PaletteManager::PaletteWorld). Kept in its
// own header so level descriptions can name a world without pulling in the manager.
#include "engine/data/EnumTraits.h"

enum class PaletteWorld { DefaultLevels, Bonus, Practice, Rocket };

ENGINE_ENUM(PaletteWorld, DefaultLevels, Bonus, Practice, Rocket)
