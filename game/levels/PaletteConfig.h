#pragma once
// One palette world's list: its palettes (each with an optional scenery object) and how many
// wins each palette lasts.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "game/levels/Palette.h"
#include "game/levels/PaletteWorld.h"

struct PaletteData {
    engine::Ref<engine::GameObject> EnvironemntObject;  // may be empty
    engine::AssetRef<::Palette> Palette;
    void Fields(engine::FieldVisitor& f);
};

struct PaletteConfig {
    PaletteWorld SetKey = PaletteWorld::DefaultLevels;
    int LoopEvery = 5;  // wins per palette
    std::vector<PaletteData> PaletteDataSet;
    void Fields(engine::FieldVisitor& f);
};
