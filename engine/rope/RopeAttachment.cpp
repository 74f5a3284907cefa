/*
 * Keeps the transform that one end of a rope follows and hands it to the Rope on the same object,
 * both on enabling and whenever the target is set.
 */
#include "engine/rope/RopeAttachment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/rope/Rope.h"

namespace engine {

ENGINE_COMPONENT(RopeAttachment)

void RopeAttachment::Fields(FieldVisitor& f) {
    f("m_Target", m_Target);
    f("m_End", m_End);
}

void RopeAttachment::SetTarget(Transform* target) {
    m_Target = target;
    if (Rope* rope = GetComponent<Rope>()) rope->SetAttachment(m_End == RopeEnd::First ? 0 : 1, target);
}

void RopeAttachment::OnEnable() {
    if (m_Target) SetTarget(m_Target.Get());
}

}  // namespace engine
