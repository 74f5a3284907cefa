/*
 * Names a chest's countdown and reward for the field visitor, without ranges.
 */
#include "game/merge/ChestDetails.h"

#include "engine/data/FieldVisitor.h"

void ChestDetails::Fields(engine::FieldVisitor& f) {
    f("unlockTime", unlockTime);
    f("coinAmt", coinAmt);
}
