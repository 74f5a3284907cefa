/*
 * Appends one "merge" event to the runtime's event log, carrying the action, cell and level.
 */
#include "game/merge/MergeLog.h"

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"

void MergeLog::Write(const char* action, int cell, int level) {
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", action)
        .Int("cell", cell)
        .Int("level", level);
}
