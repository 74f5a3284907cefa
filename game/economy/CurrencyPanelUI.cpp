/*
 * Shows the coin balance in the short format and keeps it current while the panel is enabled.
 * OnEnable finds the manager, subscribes and records the label's resting scale; each coin change
 * then rewrites the text and may start a punch that ends on that scale. OnDisable ends the
 * subscription, and the next OnEnable reads the balance afresh, so changes made in between still
 * show.
 */
#include "game/economy/CurrencyPanelUI.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/Constants.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(CurrencyPanelUI)

void CurrencyPanelUI::Fields(engine::FieldVisitor& f) {
    f("CurrencyImage", CurrencyImage);
    f("CurrencyText", CurrencyText);
    f("m_PunchSeconds", m_PunchSeconds, 0.f, 1e6f);
    f("m_PunchVibrato", m_PunchVibrato, 0, 1000000);
    f("m_PunchElasticity", m_PunchElasticity, 0.f, 1e6f);
}

void CurrencyPanelUI::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_CurrencyManager = sdk ? sdk->GetManager<CurrencyManager>() : nullptr;
    if (CurrencyManager* manager = m_CurrencyManager.Get())
        m_Subscription = manager->OnCurrencyUpdated.Subscribe({this, &CurrencyPanelUI::OnCurrencyUpdated});
    // The resting scale that sizes each punch and is restored after it.
    if (engine::Text* text = CurrencyText.Get()) m_StartingScale = text->transform()->localScale();
    ShowBalance();
}

void CurrencyPanelUI::OnDisable() {
    m_Subscription.Reset();
}

void CurrencyPanelUI::ShowBalance() {
    engine::Text* text = CurrencyText.Get();
    CurrencyManager* manager = m_CurrencyManager.Get();
    if (!text || !manager) return;
    text->SetText(Constants::GetCointCountAsString(
        static_cast<float>(manager->GetCurrencyCount(Bindings::Currency::Coin))));
}

void CurrencyPanelUI::OnCurrencyUpdated(Bindings::Currency currency) {
    // The panel shows coins only, so a change of another currency neither rewrites nor punches the
    // label.
    if (currency != Bindings::Currency::Coin) return;
    ShowBalance();
    engine::Text* text = CurrencyText.Get();
    if (!text) return;
    engine::Transform* label = text->transform();
    // The text is already updated at this point; only a second punch is skipped, so punches do not
    // pile up on one label.
    if (engine::Tweens::IsTweening(label)) return;
    const engine::Vec3 start = m_StartingScale;
    // The punch is half the resting scale: a label at 1 is punched by 0.5. SetTarget ties the
    // tween to the label, which is what IsTweening is asked about above.
    engine::Tweens::PunchScale(label, 0.5f * start, m_PunchSeconds, m_PunchVibrato, m_PunchElasticity)
        .SetTarget(label)
        .OnComplete([ref = engine::Ref<engine::Transform>(label), start] {
            // Sets the exact resting scale, so no remainder of the punch carries into the next
            // one. The Ref covers a label that is gone by then.
            if (engine::Transform* t = ref.Get()) t->SetLocalScale(start);
        });
}
