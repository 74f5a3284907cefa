/*
 * Moves a RectTransform between a home position, read in Awake, and home plus m_Offset. Both
 * directions go through Slide, which stores the end points and calls the base's Begin; the base
 * then feeds eased progress to Apply.
 */
#include "engine/ui/transitions/MoveTransition.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(MoveTransition)

void MoveTransition::Fields(FieldVisitor& f) {
    UITransition::Fields(f);
    f("m_Offset", m_Offset);
    f("m_PlayInOnEnable", m_PlayInOnEnable);
}

void MoveTransition::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) m_home = rt->anchoredPosition();
}

void MoveTransition::OnEnable() {
    if (!m_PlayInOnEnable) return;
    // PlayIn starts from wherever the object stands, so it is first put at the offset.
    if (auto* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(m_home + m_Offset);
    PlayIn();
}

void MoveTransition::Slide(const Vec2& to, bool in) {
    auto* rt = GetComponent<RectTransform>();
    // Starting from the current position lets a slide reversed halfway turn around without a jump.
    m_from = rt ? rt->anchoredPosition() : to;
    m_to = to;
    m_in = in;
    Begin();
}

void MoveTransition::PlayIn() {
    Slide(m_home, true);
}
void MoveTransition::PlayOut() {
    Slide(m_home + m_Offset, false);
}

void MoveTransition::Apply(float eased) {
    if (auto* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(m_from + (m_to - m_from) * eased);
}

}  // namespace engine
