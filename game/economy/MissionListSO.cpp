/*
 * Registers the mission list asset and binds its templates to data.
 */
#include "game/economy/MissionListSO.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(MissionListSO)

void MissionListSO::Fields(engine::FieldVisitor& f) {
    f("Missions", Missions);
}
