#pragma once
// The merge board's line in the event log: an action on a cell ("buy", "merge", "move", ...)
// with the level involved (-1 for "no cell" or "no level").
class MergeLog {
public:
    static void Write(const char* action, int cell, int level);
};
