#pragma once
// The stored record of one occupied board cell. The last three fields matter for chests only.
#include <string>

#include "game/merge/MergeObjectType.h"

namespace engine {
class FieldVisitor;
}

class MergeLocationData {
public:
    int index = 0;  // the cell's number
    int itemLevel = 0;
    MergeObjectType objectType = MergeObjectType::StandardObject;
    float unlockChestTime = 0.f;      // seconds of countdown the chest was placed with
    int coinAmt = 0;                  // the chest's reward
    std::string LastSpawnTimeString;  // local date-time the chest was placed (engine::Clock format)

    void Fields(engine::FieldVisitor& f);
};
