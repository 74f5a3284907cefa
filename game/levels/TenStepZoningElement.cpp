/*
 * Switches a level marker between three looks and pulses it while it is highlighted. Init builds
 * the endless pulse once and leaves it paused at normal size, and Highlight sets it running. Init
 * therefore comes before Highlight, and calling it again stops the pulse.
 */
#include "game/levels/TenStepZoningElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(TenStepZoningElement)

void TenStepZoningElement::Fields(engine::FieldVisitor& f) {
    f("m_Inactive", m_Inactive);
    f("m_Active", m_Active);
    f("m_Highlight", m_Highlight);
    f("m_PulseScale", m_PulseScale, 0.f, 1e6f);
    f("m_PulseHalfSeconds", m_PulseHalfSeconds, 0.f, 1e6f);
}

void TenStepZoningElement::OnDestroy() {
    // The sequence loops without end, so it has to be killed before the transform it scales goes
    // away.
    if (m_TweenSequence.IsActive()) m_TweenSequence.Kill();
}

void TenStepZoningElement::SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void TenStepZoningElement::Init(int) {
    engine::Transform* t = transform();
    if (!m_TweenSequence.IsActive()) {
        // With the default values one loop lasts 0.6 seconds: 0.3 up to scale 1.1 and 0.3 back to
        // 1. Each loop ends at the scale where the next begins, so Restart shows no jump.
        m_TweenSequence = engine::Tweens::NewSequence();
        m_TweenSequence
            .Append(engine::Tweens::Scale(t, m_PulseScale, m_PulseHalfSeconds).SetEase(engine::Ease::Flash))
            .Append(engine::Tweens::Scale(t, 1.f, m_PulseHalfSeconds).SetEase(engine::Ease::Flash))
            .SetLoops(-1, engine::LoopType::Restart)
            .SetTarget(gameObject());
    }
    if (m_TweenSequence.IsPlaying()) m_TweenSequence.Pause();
    // A pause can fall in mid-pulse, so the scale is put back by hand.
    t->SetLocalScale(engine::Vec3(1.f));
}

void TenStepZoningElement::Active() {
    SetShown(m_Inactive, true);
    SetShown(m_Active, true);
    SetShown(m_Highlight, false);
}

void TenStepZoningElement::Inactive() {
    SetShown(m_Inactive, true);
    SetShown(m_Active, false);
    SetShown(m_Highlight, false);
}

void TenStepZoningElement::Highlight() {
    if (m_TweenSequence.IsActive()) m_TweenSequence.Play();
    SetShown(m_Highlight, true);
}

}  // namespace Vexlo::Tech
