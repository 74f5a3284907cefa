/*
 * Poses and turns the displayer's ObjectParent rather than an object of its own. Initialize must
 * supply the displayer first; until then OnEnter and OnUpdate do nothing.
 */
#include "game/economy/RotateDisplayHandler.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/economy/InventoryDisplayer.h"

ENGINE_COMPONENT(RotateDisplayHandler)

void RotateDisplayHandler::Fields(engine::FieldVisitor& f) {
    f("m_Set", m_Set);
    f("Speed", Speed);
    f("m_RotateDirection", m_RotateDirection);
    f("m_Position", m_Position);
}

void RotateDisplayHandler::OnEnter() {
    if (!m_Displayer) return;
    if (engine::Transform* parent = m_Displayer->ObjectParent.Get()) {
        parent->SetLocalScale(engine::Vec3(1.f));
        parent->SetLocalPosition(m_Position);
    }
    // Rotation is not reset above, so the turn goes on from whatever angle the parent has.
    m_Rotating = true;
}

void RotateDisplayHandler::OnUpdate(float dt) {
    if (!m_Rotating || !m_Displayer) return;
    // Scaled by dt: at 50 degrees per second a 0.02 s frame turns 1 degree. The direction must not
    // be zero, as it is normalized.
    if (engine::Transform* parent = m_Displayer->ObjectParent.Get())
        parent->SetLocalRotation(engine::AngleAxis(Speed * dt, glm::normalize(m_RotateDirection)) *
                                 parent->localRotation());
}
