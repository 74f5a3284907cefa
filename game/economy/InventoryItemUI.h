#pragma once
// One item button of the shop: icon, price (coins; "FREE" with the video icon for a video item,
// "N/A" when no video can be had; "GIFT" for an item of the free-skin progress; nothing once
// owned), the selection highlight and the worn mark.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine
struct InventoryItem;

class InventoryItemUI : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    void Setup(InventoryItem& item, bool videoAvailable);
    void SetHighlight(bool on);
    void SetEquippedMark(bool on);
    // Owned now: the price, video and coin icons go.
    void ShowOwned();
    void OnClickHandler();

    InventoryItem* item() const { return m_Item; }
    const engine::Text* priceLabel() const { return m_PriceText.Get(); }

private:
    engine::Ref<engine::UIImage> m_Icon;
    engine::Ref<engine::Text> m_PriceText;
    engine::Ref<engine::GameObject> m_CoinIcon;
    engine::Ref<engine::GameObject> m_VideoIcon;
    engine::Ref<engine::GameObject> m_Highlight;
    engine::Ref<engine::GameObject> m_EquippedMark;
    InventoryItem* m_Item = nullptr;
};
