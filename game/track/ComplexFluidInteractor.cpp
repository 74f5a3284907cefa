/*
 * Applies water forces point by point: each floater below the water object's height pushes the
 * body up at its own position and brakes it there. Because the forces act off centre, unevenly
 * sunk floaters also turn the body. Without water, a body or floaters the update does nothing.
 */
#include "game/track/ComplexFluidInteractor.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/ContentCheck.h"
#include "game/track/Fluid.h"

ENGINE_COMPONENT(ComplexFluidInteractor)

void ComplexFluidInteractor::Fields(engine::FieldVisitor& f) {
    BaseFluidInteractor::Fields(f);
    f("floaters", floaters);
    ContentCheck::Require(f, "floaters", !floaters.empty(), "at least one floater point");
}

// Floaters compare with the water object's own height, not its collider's top.
void ComplexFluidInteractor::FluidUpdate() {
    const Fluid* water = fluid.Get();
    engine::Rigidbody* body = rb.Get();
    if (!water || !body || floaters.empty()) return;
    const float waterHeight = water->transform()->position().y;
    // Split over the whole list, so damping grows with the number of floaters under water: with
    // four floaters and two submerged, half of dampeningFactor acts.
    const float share = dampeningFactor / static_cast<float>(floaters.size());
    for (const auto& floaterRef : floaters) {
        const engine::Transform* floater = floaterRef.Get();
        if (!floater) continue;
        const engine::Vec3 at = floater->position();
        if (at.y >= waterHeight) continue;
        engine::Vec3 buoyancy = Buoyancy(waterHeight - at.y, *water);
        if (simulateWaterTurbulence) buoyancy += GenerateTurbulence();
        body->AddForceAtPosition(buoyancy, at);
        body->AddForceAtPosition(-(body->velocity() * share * volume), at);
    }
}
