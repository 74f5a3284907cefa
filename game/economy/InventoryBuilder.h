/*
 * Holds the shop's state as references to its widgets plus two maps keyed by item set, one for the
 * selected button and one for the worn button. Build fills both from the controller; after that
 * ActivateItem moves the selection and Equip moves the worn mark. Buy and Equip act on the
 * selected button of the active tab's set.
 */
#pragma once
// The shop scene: one tab and one panel of item buttons per collection, Buy and Equip for the
// selected item, the 3D preview, coins for a video, and the way back to the game. A purchase the
// coins do not cover says so on screen.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "game/economy/InventorySet.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Text;
class Transform;
}  // namespace engine
class InventoryController;
class InventoryDisplayer;
class InventoryItemUI;
class InventoryTabUI;
class PurchaseMessageUI;
struct InventoryItem;

class InventoryBuilder : public engine::Component {
public:
    static constexpr const char* COINS_RV_PLACEMENT = "Inventory_GetCoins";

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static InventoryBuilder* Current();

    void ActivateItem(InventoryItem& item, InventoryItemUI& button);
    void ActivatePanel(InventoryTabUI& tab);
    void HandleBuy();
    void HandleEquip();
    void HandleGetCoinsRV(int value);
    void ExitShop();

    InventoryTabUI* tabAt(int i) const;
    InventoryItemUI* ButtonFor(const std::string& itemId) const;
    InventoryItemUI* selectedButton() const;
    InventoryDisplayer* displayer() const { return m_Displayer.Get(); }
    bool buyShown() const;
    bool equipShown() const;

private:
    void Build();
    void OnItemBought(InventoryItem* item);
    void Equip(InventoryItemUI& button);
    InventorySet ActiveSet() const;

    engine::AssetRef<engine::Template> m_TabTemplate;
    engine::AssetRef<engine::Template> m_PanelTemplate;
    engine::AssetRef<engine::Template> m_ItemTemplate;
    engine::Ref<engine::Transform> m_TabParent;
    engine::Ref<engine::Transform> m_PanelParent;
    engine::Ref<engine::GameObject> m_BuyButton;
    engine::Ref<engine::Text> m_BuyPriceText;
    engine::Ref<engine::GameObject> m_EquipButton;
    engine::Ref<engine::Button> m_ExitButton;
    engine::Ref<engine::Button> m_CoinsRVButton;
    // Coins given for one video; 100 unless the loaded fields say otherwise.
    int m_CoinsRVValue = 100;
    engine::Ref<engine::GameObject> m_ComingSoonPanel;
    engine::Ref<InventoryDisplayer> m_Displayer;
    engine::Ref<PurchaseMessageUI> m_PurchaseMessage;

    // Found in Awake; most methods return early while it is empty.
    engine::Ref<InventoryController> m_InventoryController;
    // In catalogue order, so index 0 is the tab Start opens.
    std::vector<engine::Ref<InventoryTabUI>> m_Tabs;
    // Empty until ActivatePanel first runs; ActiveSet() then answers from the first tab.
    engine::Ref<InventoryTabUI> m_ActiveTab;
    std::map<InventorySet, engine::Ref<InventoryItemUI>> m_Selected;
    // Mirrors the controller's worn items, so Equip can clear the old mark without searching.
    std::map<InventorySet, engine::Ref<InventoryItemUI>> m_Equipped;
    std::vector<engine::Ref<InventoryItemUI>> m_ItemButtons;
    bool m_ConvertedOnce = false;
    // Held from OnEnable to OnDisable, so purchases are not handled while the shop is disabled.
    engine::Subscription m_ItemBought;
};
