#pragma once
// The chest reward popup: "REWARD: n" and a claim button. Hiding makes the button dead at once,
// waits half a second, shrinks the popup away and then tells the caller.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class ScaleOutTransition;
class Text;
}  // namespace engine

class MergeCoinCollect : public engine::Component {
public:
    static constexpr const char* COIN_COLLECT_TEXT_PREFIX = "REWARD: ";
    float m_HideDelay = 0.5f;  // seconds the reward words stay after the coins are collected

    void SetCoinCollectAmt(int amount);
    void Show();
    void Hide(std::function<void()> callback);
    // Bound to the end of the scale-out transition.
    void OnTransitionOutComplete();

    engine::Button* claimButton() const;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void StartTransitionOut();

    engine::Ref<engine::Text> m_CoinCollectText;
    engine::Ref<engine::ScaleOutTransition> m_ScaleOutTransition;
    engine::Ref<engine::Button> m_BuyButton;
    std::function<void()> m_Callback;
    engine::Vec3 m_restScale{1.f};
    bool m_listening = false;
};
