#pragma once
// The coin counter at the top of the screen: a coin icon (where flying coins land) and the
// balance in the short format. Each coin change punches the number once; changes during a
// punch only update it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/Bindings.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine
class CurrencyManager;

class CurrencyPanelUI : public engine::Component {
public:
    static constexpr float PUNCH_SECONDS = 0.15f;
    static constexpr int PUNCH_VIBRATO = 2;
    static constexpr float PUNCH_ELASTICITY = 1.f;

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCurrencyUpdated(Vexlo::Tech::Bindings::Currency currency);

    engine::Ref<engine::UIImage> CurrencyImage;
    engine::Ref<engine::Text> CurrencyText;

private:
    void ShowBalance();

    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Vec3 m_StartingScale{1.f};
};
