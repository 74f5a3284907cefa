/*
 * Delays the start of a hanging body by one frame, then copies the rope's particles into a line
 * renderer after each frame's updates. Start only launches the routine; LateUpdate draws nothing
 * until that routine has activated the rope's object.
 */
#include "game/track/HangingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/rope/Rope.h"

ENGINE_COMPONENT(HangingObject)

void HangingObject::Fields(engine::FieldVisitor& f) {
    f("m_Rope", m_Rope);
    f("m_StartKinematic", m_StartKinematic);
    f("m_Object", m_Object);
    f("m_RopeLine", m_RopeLine);
}

namespace {
engine::Routine HangNextFrame(HangingObject& hanging) {
    co_await engine::NextFrame{};
    // The body gets its kinematic setting before the rope is switched on, so the rope starts with
    // the body already in its final mode.
    if (engine::Rigidbody* body = hanging.m_Object.Get()) body->SetIsKinematic(hanging.m_StartKinematic);
    if (engine::Rope* rope = hanging.m_Rope.Get()) rope->gameObject()->SetActive(true);
}
}  // namespace

// The routine lives on this component, so it is dropped with the object.
void HangingObject::Start() {
    StartCoroutine(HangNextFrame(*this));
}

void HangingObject::LateUpdate() {
    engine::LineRenderer* line = m_RopeLine.Get();
    engine::Rope* rope = m_Rope.Get();
    if (!line || !rope || !rope->gameObject()->activeInHierarchy()) return;
    const auto& points = rope->particlePositions();
    // The whole list is replaced, so the line follows a change in the number of particles.
    line->positions.assign(points.begin(), points.end());
}
