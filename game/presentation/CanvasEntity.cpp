/*
 * Holds the texts and effects of one screen and fills them according to its type; CanvasManager
 * calls Paint before Show. The start and game screens have nothing to fill in. Each part appears
 * only when its flag is on and its reference is set, so a screen may leave parts out.
 */
#include "game/presentation/CanvasEntity.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/presentation/SuccessMessageUI.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CanvasEntity)

void CanvasEntity::Fields(engine::FieldVisitor& f) {
    f("m_CanvasType", m_CanvasType);
    f("m_ShowAppreciation", m_ShowAppreciation);
    f("m_Appreciation", m_Appreciation);
    f("m_ShowCoinEffect", m_ShowCoinEffect);
    f("m_CoinEffect", m_CoinEffect);
    f("m_CoinValueText", m_CoinValueText);
    f("m_ShowCustomMessage", m_ShowCustomMessage);
    f("m_CustomText", m_CustomText);
}

void CanvasEntity::Paint(const std::string& customMessage, int cointCount) {
    if (m_CanvasType == CanvasType::GameOverFailScreen) {
        if (m_ShowCustomMessage)
            if (engine::Text* text = m_CustomText.Get()) text->SetText(customMessage);
        // The fail screen stops here, so its cheer and coin settings have no effect.
        return;
    }
    if (m_CanvasType != CanvasType::GameOverSuccessScreen) return;
    if (m_ShowAppreciation)
        if (SuccessMessageUI* cheer = m_Appreciation.Get()) cheer->ShowMessage();
    if (m_ShowCoinEffect) {
        // The count is written before the effect is turned on, so the effect never starts beside
        // an old number.
        if (engine::Text* text = m_CoinValueText.Get()) text->SetText(std::to_string(cointCount));
        if (engine::GameObject* effect = m_CoinEffect.Get()) effect->SetActive(true);
    }
}

void CanvasEntity::Show() {
    gameObject()->SetActive(true);
}

void CanvasEntity::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace Vexlo::Tech
