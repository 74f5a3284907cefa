/*
 * Scales the object from m_restScale * m_FromScale up to m_restScale, which Awake reads from the
 * transform; after Begin the base class drives Apply until the play ends.
 */
#include "engine/ui/transitions/ScaleInTransition.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(ScaleInTransition)

ScaleInTransition::ScaleInTransition() {
    m_Ease = TransitionEase::OutBack;
    m_Duration = 0.35f;
}

void ScaleInTransition::Fields(FieldVisitor& f) {
    UITransition::Fields(f);
    f("m_FromScale", m_FromScale);
    f("m_PlayOnEnable", m_PlayOnEnable);
}

void ScaleInTransition::Awake() {
    m_restScale = transform()->localScale();
}

void ScaleInTransition::OnEnable() {
    if (m_PlayOnEnable) Begin();
}

void ScaleInTransition::OnDisable() {
    // Turned off halfway: leave the object at its own scale for whoever shows it next.
    if (isPlaying()) {
        Stop();
        transform()->SetLocalScale(m_restScale);
    }
}

void ScaleInTransition::Apply(float eased) {
    // Unclamped because OutBack passes 1 on the way: at eased 1.05 with m_FromScale 0 the object
    // stands at 1.05 times its rest scale.
    transform()->SetLocalScale(LerpUnclamped(m_restScale * m_FromScale, m_restScale, eased));
}

}  // namespace engine
