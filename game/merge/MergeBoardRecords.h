#pragma once
// The saved records of the board's occupied cells, one per cell: find, save, move and remove
// them as objects are bought, merged, moved and trashed.
#include <vector>

#include "game/merge/MergeLocationData.h"

class MergeBoardRecords {
public:
    explicit MergeBoardRecords(std::vector<MergeLocationData>& records) : m_Records(records) {}

    // The record of a cell, or null.
    MergeLocationData* Find(int cell);
    void Erase(int cell);
    // Saves a cell's level and kind: a new record, or the existing one with its level replaced.
    MergeLocationData& Save(int cell, int level, MergeObjectType type);
    // Moves the record of `from` to `to` (a chest keeps its countdown); the moved record, or null
    // when `from` holds none.
    const MergeLocationData* Move(int from, int to);

private:
    std::vector<MergeLocationData>& m_Records;
};
