#pragma once
// The physics configuration asset (content/physics.json): gravity, layer names and the layer
// pairs that never collide. Everything else collides with everything.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

class PhysicsSettings : public Asset {
public:
    // World gravity in units/s².
    Vec3 gravity{0.f, -9.81f, 0.f};
    // Layer names by layer number (at most 32); empty names are unnamed layers.
    std::vector<std::string> layerNames;
    // Pairs [a, b] of layers (0..31) whose colliders pass through each other and never touch.
    std::vector<std::vector<int>> ignoredLayerPairs;

    void Fields(FieldVisitor& f) override;
    // Refuses pairs that are not two layer numbers and more than 32 names.
    void OnLoaded() override;
};

}  // namespace engine
