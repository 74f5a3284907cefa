/*
 * Exposes the material's fields to the visitor and mixes the values of two touching surfaces,
 * which the world's contact callback requests separately for friction and bounciness.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_ASSET(PhysicsMaterial)

void PhysicsMaterial::Fields(FieldVisitor& f) {
    f("dynamicFriction", dynamicFriction);
    f("staticFriction", staticFriction);
    f("bounciness", bounciness);
    f("frictionCombine", frictionCombine);
    f("bounceCombine", bounceCombine);
}

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    // The declaration order of the enum is the ranking, so reordering it changes results. 0.2 with
    // Average against 0.8 with Multiply gives 0.2 * 0.8 = 0.16.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Average: return 0.5f * (a + b);
        case PhysicsMaterialCombine::Minimum: return std::min(a, b);
        case PhysicsMaterialCombine::Multiply: return a * b;
        case PhysicsMaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial material;
    return material;
}

}  // namespace engine
