/*
 * Shows a reward amount with a claim button and runs the popup's exit. Hide stores the caller's
 * callback, waits, then starts the scale-out; its completion listener, bound in Awake, runs the
 * callback and switches the object off. Without a transition the same ending is reached directly.
 */
#include "game/merge/MergeCoinCollect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/transitions/ScaleOutTransition.h"
#include "game/framework/Helper.h"

ENGINE_COMPONENT(MergeCoinCollect)

void MergeCoinCollect::Fields(engine::FieldVisitor& f) {
    f("m_CoinCollectText", m_CoinCollectText);
    f("m_ScaleOutTransition", m_ScaleOutTransition);
    f("m_BuyButton", m_BuyButton);
    f("m_HideDelay", m_HideDelay, 0.f, 1e6f);
}

void MergeCoinCollect::Awake() {
    // Taken before a scale-out has changed it, so that Show can restore the full size.
    m_restScale = transform()->localScale();
    engine::ScaleOutTransition* transition = m_ScaleOutTransition.Get();
    // The flag keeps the listener from being added twice.
    if (transition && !m_listening) {
        m_listening = true;
        engine::Ref<MergeCoinCollect> self(this);
        transition->AddCompleteListener([self] {
            if (MergeCoinCollect* popup = self.Get()) popup->OnTransitionOutComplete();
        });
    }
}

engine::Button* MergeCoinCollect::claimButton() const {
    return m_BuyButton.Get();
}

void MergeCoinCollect::SetCoinCollectAmt(int amount) {
    if (engine::Text* label = m_CoinCollectText.Get())
        label->SetText(COIN_COLLECT_TEXT_PREFIX + std::to_string(amount));
}

void MergeCoinCollect::Show() {
    // Hide left the button disabled, so it must be enabled again for the next reward.
    if (engine::Button* claim = m_BuyButton.Get()) claim->SetInteractable(true);
    // The last scale-out left the popup shrunk away.
    transform()->SetLocalScale(m_restScale);
    gameObject()->SetActive(true);
}

void MergeCoinCollect::Hide(std::function<void()> callback) {
    // One callback is held at a time; another Hide before the end replaces it.
    m_Callback = std::move(callback);
    if (engine::Button* claim = m_BuyButton.Get()) claim->SetInteractable(false);
    // On the long-lived framework object, so the wait ends even if the screen goes away.
    Vexlo::Tech::Helper::ExecuteAfter(m_HideDelay,
                                      Vexlo::Tech::Helper::Action(this, [this] { StartTransitionOut(); }));
}

void MergeCoinCollect::StartTransitionOut() {
    if (engine::ScaleOutTransition* transition = m_ScaleOutTransition.Get()) {
        transition->Play();
    } else {
        OnTransitionOutComplete();
    }
}

void MergeCoinCollect::OnTransitionOutComplete() {
    // Moved to a local and cleared first, so the callback runs once per Hide and may store a new
    // one without it being wiped afterwards.
    std::function<void()> callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback) callback();
    gameObject()->SetActive(false);
}
