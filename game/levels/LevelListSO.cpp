#include "game/levels/LevelListSO.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(LevelListSO)

void LevelListSO::LevelData::Fields(engine::FieldVisitor& f) {
    f("Level", Level);
}

void LevelListSO::Fields(engine::FieldVisitor& f) {
    f("LevelDatas", LevelDatas);
}
