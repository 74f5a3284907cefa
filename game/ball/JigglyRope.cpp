/*
 * Pins a slack rope between two transforms and shortens it once after a delay, working through
 * RopeLink's rest length.
 */
#include "game/ball/JigglyRope.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(JigglyRope)

void JigglyRope::Fields(engine::FieldVisitor& f) {
    RopeLink::Fields(f);
    f("m_TightenDelay", m_TightenDelay, 0.f, 1e6f);
    f("m_TightenLength", m_TightenLength, 0.f, 1e6f);
}

void JigglyRope::AttachTo(engine::Transform* source, engine::Transform* destination, float ropeLengthToAdd) {
    PinEnds(source, destination);
    AddExtraLength(ropeLengthToAdd);
    StartCoroutine(TightenLater());
}

void JigglyRope::RemoveExtraLength(float length) {
    SetRestLength(restLength() - length);
}

engine::Routine JigglyRope::TightenLater() {
    co_await engine::WaitForSeconds{m_TightenDelay};
    // From the length at that moment: a hook attach in between has already changed it.
    SetRestLength(restLength() - m_TightenLength);
}
