#pragma once
// The game's named particle effects as its module configuration lists them (each has a preset
// under particles/), for the tests that go through every one.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"

inline std::vector<std::string> NamedParticleEffects(engine::Runtime& rt) {
    return rt.assets().Json("framework/VexloSDKModuleConfig").at("Particles").get<std::vector<std::string>>();
}
