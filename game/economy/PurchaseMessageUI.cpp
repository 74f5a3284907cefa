/*
 * Show activates the component's own object and schedules Hide as a delayed call. That call is
 * tagged with this component's address, which lets the next Show find and cancel it.
 */
#include "game/economy/PurchaseMessageUI.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(PurchaseMessageUI)

void PurchaseMessageUI::Fields(engine::FieldVisitor& f) {
    f("m_MessageText", m_MessageText);
    f("m_ShowSeconds", m_ShowSeconds);
}

void PurchaseMessageUI::Show(const std::string& message) {
    if (engine::Text* text = m_MessageText.Get()) text->SetText(message);
    gameObject()->SetActive(true);
    // Without this, messages at 0 s and 1 s would both vanish at 1.6 s, when the first call fires,
    // instead of at 2.6 s.
    engine::Tweens::KillTarget(static_cast<const void*>(this));
    engine::Ref<PurchaseMessageUI> self(this);
    engine::Tweens::DelayedCall(
        m_ShowSeconds,
        [self] {
            if (PurchaseMessageUI* me = self.Get()) me->Hide();
        },
        engine::UpdateMode::Real)
        .SetTarget(static_cast<const void*>(this));
}

void PurchaseMessageUI::Hide() {
    gameObject()->SetActive(false);
}

const std::string& PurchaseMessageUI::shownMessage() const {
    // The result is a reference, so the empty string has to outlive the call.
    static const std::string none;
    const engine::Text* text = m_MessageText.Get();
    return text && gameObject()->activeSelf() ? text->text() : none;
}
