#pragma once
// When a per-step behaviour runs: each frame, each physics step, or after every frame update.
#include "engine/data/EnumTraits.h"

enum class UpdateCycle { PerFrame = 0, PerPhysicsStep = 1, AfterFrame = 2 };

ENGINE_ENUM(UpdateCycle, PerFrame, PerPhysicsStep, AfterFrame)
