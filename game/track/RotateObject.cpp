/*
 * Routes the three update callbacks into Turn, which rotates the object only for the callback that
 * matches m_UpdateCycle.
 */
#include "game/track/RotateObject.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/track/ContentCheck.h"

ENGINE_COMPONENT(RotateObject)

void RotateObject::Fields(engine::FieldVisitor& f) {
    f("m_UpdateCycle", m_UpdateCycle);
    f("m_Direction", m_Direction);
    f("m_Speed", m_Speed);
    ContentCheck::Require(f, "m_Direction", glm::dot(m_Direction, m_Direction) > 0.f,
                          "a non-zero rotation axis");
}

void RotateObject::Update() {
    Turn(UpdateCycle::PerFrame);
}

void RotateObject::FixedUpdate() {
    Turn(UpdateCycle::PerPhysicsStep);
}

void RotateObject::LateUpdate() {
    Turn(UpdateCycle::AfterFrame);
}

void RotateObject::Turn(UpdateCycle cycle) {
    if (cycle != m_UpdateCycle) return;
    engine::Transform* t = transform();
    // The axis is not normalised, so its length scales the turn: (2, 0, 0) with speed 10 gives 20
    // degrees per call.
    t->Rotate(m_Direction * m_Speed);
}
