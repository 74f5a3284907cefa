#pragma once
// What the merge board saves: the records of occupied cells, the ball level (1 + the highest level
// ever merged), the chests waiting for a cell, the purchases made and the tutorial step reached.
#include <vector>

#include "game/merge/ChestDetails.h"
#include "game/merge/MergeLocationData.h"

namespace engine {
class FieldVisitor;
}

struct MergePayload {
    std::vector<MergeLocationData> positionData;
    int currentHighestMergeLevel = 0;
    int unlockedChestCount = 0;
    std::vector<::ChestDetails> ChestDetails;
    int boughtAmount = 0;
    int onboardingIndex = 0;
    void Fields(engine::FieldVisitor& f);
};
