#pragma once
// The small settings every tween shares: which clock drives it, how it loops, how rotations and
// paths are read. Content names them by member name ("Incremental", "Physics").
#include "engine/data/EnumTraits.h"

namespace engine {

// The clock a tween follows.
enum class UpdateMode {
    Game,     // scaled game time, after every Update
    Real,     // real time: keeps running at time scale 0
    Physics,  // advanced in each physics step, before the physics world moves
};

enum class LoopType {
    Restart,      // every loop starts again from the start values
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

enum class RotateMode {
    Fast,       // the shortest way to the end rotation
    Beyond360,  // turns by the literal Euler difference, so (0, 360, 0) is a full turn
};

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

}  // namespace engine

ENGINE_ENUM(engine::UpdateMode, Game, Real, Physics)
ENGINE_ENUM(engine::LoopType, Restart, Yoyo, Incremental)
ENGINE_ENUM(engine::RotateMode, Fast, Beyond360)
ENGINE_ENUM(engine::PathType, Linear, CatmullRom)
