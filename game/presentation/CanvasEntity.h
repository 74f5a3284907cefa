#pragma once
// One screen of the simpler screen switcher. Painting it fills in what the screen says: the fail
// screen's message; the success screen's cheer, coin count and coin effect.
#include <string>

#include "engine/core/Component.h"
#include "game/presentation/CanvasType.h"

namespace engine {
class Text;
}

namespace Vexlo::Tech {

class SuccessMessageUI;

class CanvasEntity : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    void Paint(const std::string& customMessage, int cointCount);
    void Show();
    void Hide();

    CanvasType canvasType() const { return m_CanvasType; }

private:
    CanvasType m_CanvasType = CanvasType::StartScreen;
    bool m_ShowAppreciation = true;
    engine::Ref<SuccessMessageUI> m_Appreciation;
    bool m_ShowCoinEffect = true;
    engine::Ref<engine::GameObject> m_CoinEffect;
    engine::Ref<engine::Text> m_CoinValueText;
    bool m_ShowCustomMessage = true;
    engine::Ref<engine::Text> m_CustomText;
};

}  // namespace Vexlo::Tech
