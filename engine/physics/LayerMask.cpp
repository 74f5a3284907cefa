/*
 * Translates between layer names and numbers through the name list in the current world's
 * settings; looking that world up creates it when the runtime has none yet.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int LayerMask::NameToLayer(const std::string& name) {
    const auto& names = PhysicsWorld::Get().settings().layerNames;
    // The first match wins when a name repeats. An empty name is refused, or it would match the
    // first unnamed layer.
    for (size_t i = 0; i < names.size() && i < LAYER_COUNT; ++i)
        if (!name.empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    const auto& names = PhysicsWorld::Get().settings().layerNames;
    if (layer < 0 || layer >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t bits = 0;
    for (const std::string& n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) bits |= 1u << layer;
    }
    return LayerMask(bits);
}

}  // namespace engine
