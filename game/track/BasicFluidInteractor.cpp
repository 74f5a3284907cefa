/*
 * Applies the water's forces for one physics step at the body's own position, called from the base
 * class while the body is in water and awake.
 */
#include "game/track/BasicFluidInteractor.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Fluid.h"

ENGINE_COMPONENT(BasicFluidInteractor)

void BasicFluidInteractor::Fields(engine::FieldVisitor& f) {
    BaseFluidInteractor::Fields(f);
    f("turbulenceTorque", turbulenceTorque, 0.f, 1e6f);
}

void BasicFluidInteractor::FluidUpdate() {
    const Fluid* water = fluid.Get();
    engine::Rigidbody* body = rb.Get();
    if (!water || !body) return;
    const engine::Collider* waterCollider = water->coll();
    // The water line is the top of the collider's bounds, or the volume's own height when it has
    // no collider.
    const float surface = waterCollider ? waterCollider->bounds().max.y : water->transform()->position().y;
    const engine::Vec3 at = body->position();
    // At or above the line there is neither lift nor damping.
    if (at.y >= surface) return;
    engine::Vec3 buoyancy = Buoyancy(surface - at.y, *water);
    if (simulateWaterTurbulence) {
        const engine::Vec3 turbulence = GenerateTurbulence();
        buoyancy += turbulence;
        body->AddTorque(turbulenceTorque * turbulence);
    }
    body->AddForceAtPosition(buoyancy, at);
    // Opposes the velocity: falling at 4 with factor 0.1 and volume 1 gives an upward push of 0.4.
    body->AddForceAtPosition(-(body->velocity() * dampeningFactor * volume), at);
}
