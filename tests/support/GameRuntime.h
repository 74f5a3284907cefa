#pragma once
// The subsystems the game's tests and benchmarks run on, the set the headless game runs with
// (a camera rig, audio and the renderer come on top where a program needs them): the stores
// (in memory when dataDir is empty), silent haptics, physics, tweens, input and the UI.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

// Adds them to `rt`; the input system, which most callers drive.
inline engine::InputSystem* AddGameSubsystems(engine::Runtime& rt, const std::string& dataDir = {}) {
    rt.AddSubsystem(std::make_unique<engine::Storage>(dataDir));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    rt.AddSubsystem(std::make_unique<engine::TweenManager>());
    engine::InputSystem* input = rt.AddSubsystem(std::make_unique<engine::InputSystem>());
    rt.AddSubsystem(std::make_unique<engine::UISystem>());
    return input;
}
