/*
 * Turns trigger contacts into calls on whatever floats: a collider that enters or leaves is
 * resolved to a BaseFluidInteractor, which is then told to enter or leave this fluid. No force is
 * applied here; density and the drags are plain values on the component. The collider found in
 * Awake later serves as a fallback for the water line.
 */
#include "game/track/Fluid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/BaseFluidInteractor.h"
#include "game/track/ContentCheck.h"

ENGINE_COMPONENT(Fluid)

void Fluid::Fields(engine::FieldVisitor& f) {
    f("SurfaceTransform", SurfaceTransform);
    f("density", density);
    f("drag", drag);
    f("angularDrag", angularDrag);
    ContentCheck::RequireRef(f, "SurfaceTransform", "the transform that marks the water's surface");
}

void Fluid::Awake() {
    m_coll = gameObject()->GetComponent<engine::Collider>();
}

float Fluid::SurfaceHeight() const {
    if (const engine::Transform* surface = SurfaceTransform.Get()) return surface->position().y;
    // Without a surface transform the collider's top counts, and without a collider the object's
    // own height, so a caller gets a height in each case.
    if (const engine::Collider* c = m_coll.Get()) return c->bounds().max.y;
    return transform()->position().y;
}

namespace {
// The interactor of whatever entered: on the collider's object or on the body it belongs to.
BaseFluidInteractor* InteractorOf(engine::Collider& other) {
    // An interactor on the collider's own object wins over one on its body; a collider without a
    // body yields null and is ignored.
    if (auto* own = other.gameObject()->GetComponent<BaseFluidInteractor>()) return own;
    engine::Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject()->GetComponent<BaseFluidInteractor>() : nullptr;
}
}  // namespace

void Fluid::OnTriggerEnter(engine::Collider& other) {
    if (BaseFluidInteractor* floater = InteractorOf(other)) floater->EnterFluid(*this);
}

void Fluid::OnTriggerExit(engine::Collider& other) {
    if (BaseFluidInteractor* floater = InteractorOf(other)) floater->ExitFluid(*this);
}
