/*
 * Runs one shop tab: Setup labels it and records its resting size, a click asks the current
 * InventoryBuilder to activate its panel, and Select and Deselect widen and narrow it by tween.
 * The tab does not widen itself on a click; that waits for a call to Select.
 */
#include "game/economy/InventoryTabUI.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/InventoryBuilder.h"

ENGINE_COMPONENT(InventoryTabUI)

namespace {
// Tweens the whole size, though callers change just the width. The getter and setter go through a
// Ref, so a tween that outlives the rect reads zero and writes nothing.
void TweenWidth(engine::RectTransform* rect, engine::Vec2 size, float seconds, engine::Ease ease) {
    engine::Ref<engine::RectTransform> r(rect);
    engine::Tweens::To([r] { return r.Get() ? r.Get()->sizeDelta() : engine::Vec2(0.f); },
                       [r](engine::Vec2 v) {
                           if (engine::RectTransform* t = r.Get()) t->SetSizeDelta(v);
                       },
                       size, seconds)
        .SetEase(ease)
        .SetTarget(rect);
}
}  // namespace

void InventoryTabUI::Fields(engine::FieldVisitor& f) {
    f("m_SetLabel", m_SetLabel);
    f("m_CategoryLabel", m_CategoryLabel);
}

void InventoryTabUI::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<InventoryTabUI>(this)] {
            if (InventoryTabUI* me = self.Get()) me->OnClickHandler();
        });
}

void InventoryTabUI::Setup(engine::GameObject* panel, InventorySet set, CollectionCategory category, bool comingSoon,
                           const std::string& sprite) {
    m_Panel = panel;
    m_Set = set;
    m_ComingSoon = comingSoon;
    // Taken as the resting size, so Setup should run while the tab is not widened; otherwise
    // Select would grow it from the wider size.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) m_InitialSize = rect->sizeDelta();
    if (auto* image = gameObject()->GetComponent<engine::UIImage>(); image && !sprite.empty()) image->SetSpritePath(sprite);
    // EnumName can give null for a value without a name; the label is then left blank.
    const std::string* setName = engine::EnumName(set);
    const std::string* categoryName = engine::EnumName(category);
    if (engine::Text* label = m_SetLabel.Get()) label->SetText(setName ? *setName : "");
    if (engine::Text* label = m_CategoryLabel.Get()) label->SetText(categoryName ? *categoryName : "");
}

void InventoryTabUI::Select() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Widens only from the exact resting size, so a second Select on a wide or still moving tab
    // starts no new tween. A tab 200 wide grows to 340 and keeps its height; OutBack overshoots a
    // little before settling.
    if (rect && rect->sizeDelta() == m_InitialSize)
        TweenWidth(rect, {m_InitialSize.x * 1.7f, m_InitialSize.y}, 0.3f, engine::Ease::OutBack);
}

void InventoryTabUI::Deselect() {
    // Aims at the recorded size and not at a fraction of the current one, so a tab caught halfway
    // through widening still returns to its resting width.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        TweenWidth(rect, m_InitialSize, 0.1f, engine::Ease::Linear);
}

void InventoryTabUI::OnClickHandler() {
    if (InventoryBuilder* builder = InventoryBuilder::Current()) builder->ActivatePanel(*this);
}
