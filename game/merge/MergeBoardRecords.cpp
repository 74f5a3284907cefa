/*
 * Keeps one record per occupied cell in a vector owned elsewhere, searched linearly by cell index.
 * Save and Move go through Find and Erase so that a cell is not listed twice. Adding or erasing
 * can invalidate record pointers handed out earlier.
 */
#include "game/merge/MergeBoardRecords.h"

#include <algorithm>

MergeLocationData* MergeBoardRecords::Find(int cell) {
    for (MergeLocationData& record : m_Records)
        if (record.index == cell) return &record;
    return nullptr;
}

void MergeBoardRecords::Erase(int cell) {
    auto it = std::find_if(m_Records.begin(), m_Records.end(),
                           [cell](const MergeLocationData& r) { return r.index == cell; });
    if (it != m_Records.end()) m_Records.erase(it);
}

MergeLocationData& MergeBoardRecords::Save(int cell, int level, MergeObjectType type) {
    if (MergeLocationData* existing = Find(cell)) {
        // Only the level changes here; the stored kind and chest fields stay as they were.
        existing->itemLevel = level;
        return *existing;
    }
    MergeLocationData record;
    record.index = cell;
    record.itemLevel = level;
    record.objectType = type;
    m_Records.push_back(record);
    return m_Records.back();
}

const MergeLocationData* MergeBoardRecords::Move(int from, int to) {
    const MergeLocationData* source = Find(from);
    if (!source) return nullptr;
    // Copied by value because Erase shifts the vector, which would leave source on another record
    // or past the end.
    const MergeLocationData moved = *source;
    Erase(from);
    MergeLocationData& target = Save(to, moved.itemLevel, moved.objectType);
    if (moved.objectType == MergeObjectType::ChestObject) {
        target.LastSpawnTimeString = moved.LastSpawnTimeString;
        target.unlockChestTime = moved.unlockChestTime;
        target.coinAmt = moved.coinAmt;
    }
    return &target;
}
