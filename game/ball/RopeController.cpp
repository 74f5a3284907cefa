/*
 * Joins hiding the mesh and pinning the ends in one call, and shortens the rope through RopeLink's
 * length handling.
 */
#include "game/ball/RopeController.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

ENGINE_COMPONENT(RopeController)

void RopeController::AttachTo(engine::Transform* source, engine::Transform* destination, bool hideMesh) {
    if (hideMesh) HideRopeMesh();
    PinEnds(source, destination);
}

void RopeController::RemoveExtraLength(float length) {
    const float shorter = restLength() - length;
    // Removing 5 from a rest length of 2 gives -3, so MIN_REST_LENGTH is set instead.
    SetRestLength(shorter < 0.f ? MIN_REST_LENGTH : shorter);
}

void RopeController::HideRopeMesh() {
    if (m_MeshRenderer) m_MeshRenderer->SetEnabled(false);
}
