/*
 * Copies the target's position each late update and limits only the height; x and z pass through
 * unchanged.
 */
#include "game/presentation/CamFollowTarget.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CamFollowTarget)

void CamFollowTarget::Fields(engine::FieldVisitor& f) {
    f("m_Target", m_Target);
    f("m_YPosMinMax", m_YPosMinMax);
}

void CamFollowTarget::LateUpdate() {
    Follow();
}

void CamFollowTarget::Follow() {
    engine::Transform* t = m_Target.Get();
    if (!t) return;
    engine::Vec3 p = t->position();
    // With a range of 1 to 5, a target at height 7 gives 5 and one at -2 gives 1.
    if (p.y > m_YPosMinMax.y) {
        p.y = m_YPosMinMax.y;
    } else if (p.y < m_YPosMinMax.x) {
        p.y = m_YPosMinMax.x;
    }
    transform()->SetPosition(p);
}

}  // namespace Vexlo::Tech
