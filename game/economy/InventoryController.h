#pragma once
// The skin shop's owner for the whole run: the catalogue, what the player owns and wears (saved
// under "InventoryController_DBKey"), buying with coins (coins and item committed together),
// unlocking by rewarded video, equipping, and the way into and out of the shop scene.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "game/economy/Inventory.h"
#include "game/framework/Delegate.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Vexlo::Tech {
class AdsManager;
class DBManager;
class HapticManager;
}  // namespace Vexlo::Tech
class CurrencyManager;
class FreeInventoryManager;
class Pulse;

class InventoryController : public engine::Component, public Vexlo::Tech::IVexloManager {
public:
    static constexpr const char* KEY = Vexlo::Tech::StorageKeys::INVENTORY_CONTROLLER;
    static constexpr const char* KEY_CONVERTED_ON_SHOP_ONCE = Vexlo::Tech::StorageKeys::KEY_CONVERTED_ON_SHOP_ONCE;
    static constexpr const char* RV_PLACEMENT = "Inventory_Unlock";
    static constexpr const char* SHOP_SCENE = "ShopScene";

    struct SetDefault {
        ::InventorySet InventorySet = ::InventorySet::Balls;
        std::string DefaultItemId = "Ball_1";
        void Fields(engine::FieldVisitor& f);
    };
    struct Payload {
        std::map<::InventorySet, std::string> ItemSetToCurrentItemIdDict;
        std::set<std::string> AvailableItems;
        void Fields(engine::FieldVisitor& f);
    };
    enum class BuyResult { Bought, NotEnoughCoins, Refused };

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;
    void OnDestroy() override;

    InventoryItem* GetInventoryItemForId(const std::string& id);
    InventoryItem* CurrentItemIn(::InventorySet set);
    bool IsCurrentItem(const InventoryItem& item) const;
    bool IsItemBought(const std::string& id) const { return m_CurrentPayload.AvailableItems.contains(id); }
    std::string GetCurrentItemSprite(::InventorySet set);
    const engine::Template* GetCurrentItemDisplayModelFor(::InventorySet set);
    const std::set<std::string>& AvailableItems() const { return m_CurrentPayload.AvailableItems; }
    const ::Inventory* GetInventory() const { return m_Inventory.Get(); }
    ::FreeInventoryManager* FreeInventoryManager() const { return m_FreeInventoryManager.Get(); }

    // Takes the price and obtains (and equips) the item; refused when the coins fall short, the
    // item is owned already or is not sold for coins.
    BuyResult BuyItemWithCoins(InventoryItem& item);
    // Asks for a rewarded video; the reward obtains the item, the close reloads the shop.
    void BuyItemWithRV(InventoryItem& item);
    bool IsVideoAvailable() const;
    void BuyAndEquipFreeItem(InventoryItem& item);
    void EquipItem(InventoryItem& item);

    void GoToInventoryScene();
    void GoToGameScene();
    // The entry button slides in (its move transition) and, with the pulse, breathes until hidden;
    // the animated hide slides it out and then deactivates it.
    void ShowInventoryIngress();
    void ShowInventoryIngressAndPulse();
    void HideInventoryIngress(bool instantHide);
    bool isIngressShown() const;

    static std::string GetKey() { return KEY; }

    // Raised after an item was obtained.
    Vexlo::Tech::Delegate<InventoryItem*> OnItemBought;

private:
    void ObtainInMemory(InventoryItem& item);
    void Obtained(InventoryItem& item, const char* how);
    void Save();
    void Validate();
    void SyncBoughtFlags();
    void OnLevelLoaded(const std::any& data);
    // Some item not owned yet is sold for coins the player has.
    bool CanAffordNewItem() const;

    engine::Ref<::FreeInventoryManager> m_FreeInventoryManager;
    int m_GameSceneIndex = 1;
    int m_InventorySceneIndex = 2;
    engine::Ref<engine::GameObject> m_InventoryIngressUI;
    engine::Ref<Pulse> m_InventoryIngressUIPulse;
    std::vector<SetDefault> m_SetDefaults;
    engine::AssetRef<::Inventory> m_Inventory;
    std::map<std::string, InventoryItem*> m_InventoryIdToItemInfoDict;
    Payload m_CurrentPayload;

    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<Vexlo::Tech::AdsManager> m_AdsManager;
    engine::Subscription m_LevelLoaded;
};
