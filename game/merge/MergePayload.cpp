/*
 * Names the merge board's saved values for the field visitor, in the order they are visited.
 */
#include "game/merge/MergePayload.h"

#include "engine/data/FieldVisitor.h"

void MergePayload::Fields(engine::FieldVisitor& f) {
    f("positionData", positionData);
    f("currentHighestMergeLevel", currentHighestMergeLevel);
    f("unlockedChestCount", unlockedChestCount);
    f("ChestDetails", ChestDetails);
    f("boughtAmount", boughtAmount);
    f("onboardingIndex", onboardingIndex);
}
