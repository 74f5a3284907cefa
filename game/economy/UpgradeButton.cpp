/*
 * Displays one upgrade from ready-made texts and flags, without working out prices or
 * affordability itself. SetLook sets the icon and caption, while Refresh updates whatever changes
 * with level and coins. Each bound widget may be absent and is then skipped.
 */
#include "game/economy/UpgradeButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(UpgradeButton)

void UpgradeButton::Fields(engine::FieldVisitor& f) {
    f("m_btnImage", m_btnImage);
    f("m_btnName", m_btnName);
    f("m_cost", m_cost);
    f("m_LvlText", m_LvlText);
    f("m_Background", m_Background);
    f("m_AffordableColor", m_AffordableColor);
    f("m_TooExpensiveColor", m_TooExpensiveColor);
}

// Looked up on the same object at every call; null if it has no Button.
engine::Button* UpgradeButton::button() const {
    return gameObject()->GetComponent<engine::Button>();
}

void UpgradeButton::SetLook(const std::string& icon, const std::string& caption) {
    if (engine::UIImage* image = m_btnImage.Get(); image && !icon.empty()) {
        image->SetSpritePath(icon);
        image->SetColor(engine::Vec4(1.f));
    }
    if (engine::Text* name = m_btnName.Get(); name && !caption.empty()) name->SetText(caption);
}

void UpgradeButton::Refresh(const std::string& priceText, const std::string& levelText, bool affordable,
                            bool maxed) {
    m_Affordable = affordable;
    if (engine::Text* cost = m_cost.Get()) cost->SetText(priceText);
    if (engine::Text* level = m_LvlText.Get()) level->SetText(levelText);
    // A maxed upgrade takes the affordable colour even when affordable is false.
    if (engine::UIImage* back = m_Background.Get())
        back->SetColor(affordable || maxed ? m_AffordableColor : m_TooExpensiveColor);
    // Only the maximum level disables the button; one that is too expensive stays pressable.
    if (engine::Button* b = button()) b->SetInteractable(!maxed);
}
