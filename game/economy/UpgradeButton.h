#pragma once
// One button of the upgrade panel: icon, caption, price and level labels. A button whose price
// the balance does not cover shows greyed but still takes the press, so the panel can say why
// nothing was bought.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class UpgradeButton : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    // Icon and caption from the upgrade; an empty one keeps the template's.
    void SetLook(const std::string& icon, const std::string& caption);
    // The labels and state of one refresh.
    void Refresh(const std::string& priceText, const std::string& levelText, bool affordable, bool maxed);

    engine::Button* button() const;
    const engine::Text* priceLabel() const { return m_cost.Get(); }
    const engine::Text* levelLabel() const { return m_LvlText.Get(); }
    bool affordable() const { return m_Affordable; }

private:
    engine::Ref<engine::UIImage> m_btnImage;
    engine::Ref<engine::Text> m_btnName;
    engine::Ref<engine::Text> m_cost;
    engine::Ref<engine::Text> m_LvlText;
    engine::Ref<engine::UIImage> m_Background;
    engine::Vec4 m_AffordableColor{1.f};
    engine::Vec4 m_TooExpensiveColor{0.6f, 0.63f, 0.7f, 1.f};
    bool m_Affordable = false;
};
