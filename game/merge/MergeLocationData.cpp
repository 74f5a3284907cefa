/*
 * Hands the visitor each field of a board record under the name it is stored by.
 */
#include "game/merge/MergeLocationData.h"

#include "engine/data/FieldVisitor.h"

void MergeLocationData::Fields(engine::FieldVisitor& f) {
    f("index", index);
    f("itemLevel", itemLevel);
    f("objectType", objectType);
    f("unlockChestTime", unlockChestTime);
    f("coinAmt", coinAmt);
    f("LastSpawnTimeString", LastSpawnTimeString);
}
