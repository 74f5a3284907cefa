/*
 * Exposes the settings to the visitor and rejects bad ones by throwing, because PhysicsWorld's
 * constructor uses both numbers of a pair unchecked, as matrix index and as shift count.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/LayerMask.h"

namespace engine {

ENGINE_ASSET(PhysicsSettings)

void PhysicsSettings::Fields(FieldVisitor& f) {
    f("gravity", gravity);
    f("layerNames", layerNames);
    f("ignoredLayerPairs", ignoredLayerPairs);
}

void PhysicsSettings::OnLoaded() {
    if (layerNames.size() > static_cast<size_t>(LayerMask::LAYER_COUNT))
        throw ContentError(assetPath(), "/layerNames", "at most 32 layer names");
    for (size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        const auto& pair = ignoredLayerPairs[i];
        // The size test comes first, so the two elements are read only when they exist. A pair
        // such as [3, 3] passes and makes layer 3 ignore itself.
        const bool ok = pair.size() == 2 && pair[0] >= 0 && pair[0] < LayerMask::LAYER_COUNT && pair[1] >= 0 &&
                        pair[1] < LayerMask::LAYER_COUNT;
        if (!ok)
            throw ContentError(assetPath(), "/ignoredLayerPairs/" + std::to_string(i),
                               "a pair of two layer numbers in 0..31");
    }
}

}  // namespace engine
