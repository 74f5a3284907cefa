/*
 * Draws one item button of the shop and passes its clicks to the current InventoryBuilder. Setup
 * ties the button to an item and picks the price look from how the item is obtained; the highlight
 * and the worn mark start off and are switched afterwards through their setters. The item is held
 * as a plain pointer, so it has to outlive the button's use of it.
 */
#include "game/economy/InventoryItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/Constants.h"
#include "game/economy/InventoryBuilder.h"
#include "game/economy/InventoryItem.h"

ENGINE_COMPONENT(InventoryItemUI)

namespace {
void ShowItemPart(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void InventoryItemUI::Fields(engine::FieldVisitor& f) {
    f("m_Icon", m_Icon);
    f("m_PriceText", m_PriceText);
    f("m_CoinIcon", m_CoinIcon);
    f("m_VideoIcon", m_VideoIcon);
    f("m_Highlight", m_Highlight);
    f("m_EquippedMark", m_EquippedMark);
}

void InventoryItemUI::Awake() {
    // The listener keeps a Ref instead of a bare this and checks it on each click, so a click
    // after the button is gone does nothing.
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<InventoryItemUI>(this)] {
            if (InventoryItemUI* me = self.Get()) me->OnClickHandler();
        });
}

void InventoryItemUI::Setup(InventoryItem& item, bool videoAvailable) {
    m_Item = &item;
    if (engine::UIImage* icon = m_Icon.Get()) icon->SetSpritePath(item.Icon);
    engine::Text* price = m_PriceText.Get();
    // ByRV is tested before Free, so an item with both flags shows the video look. Cost matters
    // only when neither is set.
    if (item.ByRV) {
        ShowItemPart(m_VideoIcon, true);
        ShowItemPart(m_CoinIcon, false);
        if (price) price->SetText(videoAvailable ? "FREE" : "N/A");
    } else if (item.Free) {
        ShowItemPart(m_VideoIcon, false);
        ShowItemPart(m_CoinIcon, false);
        if (price) price->SetText("GIFT");
    } else {
        ShowItemPart(m_VideoIcon, false);
        ShowItemPart(m_CoinIcon, true);
        if (price) price->SetText(Constants::GetCointCountAsString(static_cast<float>(item.Cost)));
    }
    // Has to follow the branches above, which switch the icons on again for an owned item too.
    if (item.IsItemBought) ShowOwned();
    SetHighlight(false);
    SetEquippedMark(false);
}

void InventoryItemUI::ShowOwned() {
    ShowItemPart(m_VideoIcon, false);
    ShowItemPart(m_CoinIcon, false);
    if (engine::Text* price = m_PriceText.Get()) price->gameObject()->SetActive(false);
}

void InventoryItemUI::SetHighlight(bool on) {
    ShowItemPart(m_Highlight, on);
}

void InventoryItemUI::SetEquippedMark(bool on) {
    ShowItemPart(m_EquippedMark, on);
}

void InventoryItemUI::OnClickHandler() {
    // A click before Setup, or with no builder present, is ignored.
    if (InventoryBuilder* builder = InventoryBuilder::Current(); builder && m_Item) builder->ActivateItem(*m_Item, *this);
}
