/*
 * Shrinks the object from the scale it has when Play is called to m_ToScale times that, and can
 * deactivate it in Finished, which the base calls after the last Apply.
 */
#include "engine/ui/transitions/ScaleOutTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(ScaleOutTransition)

ScaleOutTransition::ScaleOutTransition() {
    m_Ease = TransitionEase::InBack;
    m_Duration = 0.25f;
}

void ScaleOutTransition::Fields(FieldVisitor& f) {
    UITransition::Fields(f);
    f("m_ToScale", m_ToScale);
    f("m_DeactivateOnComplete", m_DeactivateOnComplete);
}

void ScaleOutTransition::Play() {
    // A restart during a play keeps the first start scale; reading it again would take the
    // half-shrunk size for the full one.
    if (!isPlaying()) m_startScale = transform()->localScale();
    Begin();
}

void ScaleOutTransition::Apply(float eased) {
    transform()->SetLocalScale(LerpUnclamped(m_startScale, m_startScale * m_ToScale, eased));
}

void ScaleOutTransition::Finished() {
    if (!m_DeactivateOnComplete) return;
    // Put away at its own size, so showing it again needs nothing from the caller.
    gameObject()->SetActive(false);
    transform()->SetLocalScale(m_startScale);
}

}  // namespace engine
