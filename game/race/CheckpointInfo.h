#pragma once
// One ball's respawn point: where it respawns, which checkpoint that was and in which level.
#include "engine/core/Math.h"

struct CheckpointInfo {
    engine::Vec3 Pos{0.f};
    int Index = 0;
    int LevelNumber = 0;
};
