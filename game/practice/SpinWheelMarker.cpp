/*
 * Finds the cone under the pointer with a sphere overlap around the tip, or around its own
 * transform when no tip is set.
 */
#include "game/practice/SpinWheelMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/practice/SpinWheelCone.h"

ENGINE_COMPONENT(SpinWheelMarker)

void SpinWheelMarker::Fields(engine::FieldVisitor& f) {
    f("m_CheckPosition", m_CheckPosition);
    f("m_LayerMask", m_LayerMask);
    f("m_Radius", m_Radius);
}

SpinWheelCone* SpinWheelMarker::CheckForCone() const {
    const engine::Transform* tip = m_CheckPosition ? m_CheckPosition.Get() : transform();
    const std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(tip->position(), m_Radius, m_LayerMask);
    if (hits.empty()) return nullptr;
    // The collider may sit on a child of the cone, hence the search through parents. Only the
    // first hit counts, so m_LayerMask should admit cone colliders alone.
    return hits.front()->gameObject()->GetComponentInParent<SpinWheelCone>();
}
