#pragma once
// The coin counter at the top of the screen: a coin icon (where flying coins land) and the
// balance in the short format. Each coin change punches the number once; changes during a
// punch only update it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/framework/Bindings.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine
class CurrencyManager;

class CurrencyPanelUI : public engine::Component {
public:
    float m_PunchSeconds = 0.15f;  // the coin counter's punch when coins arrive (seconds)
    int m_PunchVibrato = 2;  // shakes in that punch
    float m_PunchElasticity = 1.f;  // how far the punch swings back (0..1)
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCurrencyUpdated(Vexlo::Tech::Bindings::Currency currency);

    engine::Ref<engine::UIImage> CurrencyImage;
    engine::Ref<engine::Text> CurrencyText;

private:
    void ShowBalance();

    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Subscription m_Subscription;
    engine::Vec3 m_StartingScale{1.f};
};
