/*
 * Instantiates the belt's followers under one parent and hands each the same spline. Every call
 * adds another m_Count copies, as earlier ones are neither tracked nor removed.
 */
#include "game/track/ConveyorBeltMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

ENGINE_COMPONENT(ConveyorBeltMaker)

void ConveyorBeltMaker::Fields(engine::FieldVisitor& f) {
    f("m_FollowerTemplate", m_FollowerTemplate);
    f("m_Computer", m_Computer);
    f("m_Parent", m_Parent);
    f("m_Count", m_Count);
    f("m_CreateOnStart", m_CreateOnStart);
}

void ConveyorBeltMaker::Start() {
    if (m_CreateOnStart) Btn_CreateConveyorBelt();
}

void ConveyorBeltMaker::Btn_CreateConveyorBelt() {
    const engine::Template* follower = m_FollowerTemplate.Get();
    if (!follower) return;
    for (int i = 0; i < m_Count; ++i) {
        // All copies start at the maker's own position; nothing here spaces them along the spline.
        // A count of zero or less creates none.
        engine::GameObject* copy =
            engine::Instantiate(*follower, transform()->position(), engine::QuatIdentity(), m_Parent.Get());
        if (auto* user = copy->GetComponent<engine::SplineFollower>()) user->SetSpline(m_Computer.Get());
    }
}
