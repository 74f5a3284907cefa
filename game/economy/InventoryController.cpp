/*
 * Keeps which items the player owns and which one is worn in each set, and saves both through the
 * database manager. Init loads that payload, repairs it against the catalogue and copies ownership
 * into the items' flags. Coin, video and free items all pass through ObtainInMemory, which updates
 * flag and payload together, and then Obtained, which tells listeners such as the shop. It also
 * switches between the game and shop scenes and runs the entry button, which pulses when the coins
 * can buy something new.
 */
#include "game/economy/InventoryController.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/transitions/MoveTransition.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/FreeInventoryManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/Pulse.h"
#include "game/presentation/ScreenManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/StatsPublisher.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(InventoryController)

void InventoryController::SetDefault::Fields(engine::FieldVisitor& f) {
    f("InventorySet", InventorySet);
    f("DefaultItemId", DefaultItemId);
}

void InventoryController::Payload::Fields(engine::FieldVisitor& f) {
    f("ItemSetToCurrentItemIdDict", ItemSetToCurrentItemIdDict);
    f("AvailableItems", AvailableItems);
}

void InventoryController::Fields(engine::FieldVisitor& f) {
    f("m_FreeInventoryManager", m_FreeInventoryManager);
    f("m_GameSceneIndex", m_GameSceneIndex);
    f("m_InventorySceneIndex", m_InventorySceneIndex);
    f("m_InventoryIngressUI", m_InventoryIngressUI);
    f("m_InventoryIngressUIPulse", m_InventoryIngressUIPulse);
    f("m_SetDefaults", m_SetDefaults);
    f("m_Inventory", m_Inventory);
}

void InventoryController::Init() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_AdsManager = sdk->GetManager<Vexlo::Tech::AdsManager>();
        // The Active() check keeps a repeated Init from listening a second time.
        if (auto* bus = sdk->GetManager<Vexlo::Tech::EventManager>(); bus && !m_LevelLoaded.Active())
            m_LevelLoaded =
                bus->Listen(Bindings::Events::OnLevelLoaded, {this, &InventoryController::OnLevelLoaded});
    }
    // Rebuilt on each Init. The map stores pointers into the collections' item vectors, so adding
    // or removing items there afterwards would leave them dangling.
    m_InventoryIdToItemInfoDict.clear();
    if (::Inventory* inventory = m_Inventory.Get())
        for (const auto& collection : inventory->m_InventoryCollections) {
            if (!collection) continue;
            for (InventoryItem& item : collection->InventoryItems) {
                // emplace keeps the first item under an id; a second one with the same id is
                // logged and cannot be reached through the map.
                if (!m_InventoryIdToItemInfoDict.emplace(item.ItemId, &item).second)
                    engine::Log::Error("InventoryController: item id '", item.ItemId, "' is in the catalogue twice");
            }
        }
    // In the defaults each set owns and wears its default item. They are handed to GetPayload, or
    // used as they are when there is no database manager.
    Payload defaults;
    for (const SetDefault& d : m_SetDefaults) {
        defaults.ItemSetToCurrentItemIdDict[d.InventorySet] = d.DefaultItemId;
        defaults.AvailableItems.insert(d.DefaultItemId);
    }
    m_CurrentPayload = m_DBManager ? m_DBManager->GetPayload(KEY, defaults) : defaults;
    // The order matters: Validate needs the id map filled above, SyncBoughtFlags reads the
    // ownership Validate has repaired, and Save then stores the repaired state.
    Validate();
    SyncBoughtFlags();
    Save();
    if (engine::GameObject* entry = m_InventoryIngressUI.Get()) {
        if (auto* click = entry->GetComponent<engine::Button>())
            click->AddListener([self = engine::Ref<InventoryController>(this)] {
                if (InventoryController* me = self.Get()) me->GoToInventoryScene();
            });
        if (auto* move = entry->GetComponent<engine::MoveTransition>())
            move->AddCompleteListener([move = engine::Ref<engine::MoveTransition>(move)] {
                // The listener runs for both directions of the slide; the isIn() check keeps the
                // button on after it has slid in and switches it off after it has slid out.
                if (engine::MoveTransition* m = move.Get(); m && !m->isIn()) m->gameObject()->SetActive(false);
            });
    }
    // Comes last, so the free-item manager starts with the payload loaded and the owned flags set.
    if (::FreeInventoryManager* free = m_FreeInventoryManager.Get()) free->Init();
}

void InventoryController::OnDestroy() {
    m_LevelLoaded.Reset();
}

void InventoryController::Validate() {
    // Items the catalogue lacks (a newer or edited save) are dropped; each set wears an owned
    // item, its default when the saved one is gone. The rest of the save stands.
    for (auto it = m_CurrentPayload.AvailableItems.begin(); it != m_CurrentPayload.AvailableItems.end();) {
        if (m_InventoryIdToItemInfoDict.contains(*it)) {
            ++it;
            continue;
        }
        // Logged before the erase, which destroys the id that the iterator refers to.
        engine::Log::Warn("InventoryController: owned item '", *it, "' is not in the catalogue; dropped");
        // erase returns the next position; stepping on from the erased iterator would be
        // undefined.
        it = m_CurrentPayload.AvailableItems.erase(it);
    }
    for (const SetDefault& d : m_SetDefaults) {
        // The default becomes owned before the worn item is checked, so a save that wears the
        // default without listing it as owned still passes.
        m_CurrentPayload.AvailableItems.insert(d.DefaultItemId);
        // A reference into the payload, so assigning to it changes the save. A set the save lacks
        // gets an empty entry here and takes its default without a warning.
        std::string& current = m_CurrentPayload.ItemSetToCurrentItemIdDict[d.InventorySet];
        const InventoryItem* item = GetInventoryItemForId(current);
        // Being known is not enough: an owned item saved under another set fails the set
        // comparison, and the default is worn instead.
        if (item && item->ItemSet == d.InventorySet && IsItemBought(current)) continue;
        if (!current.empty())
            engine::Log::Warn("InventoryController: worn item '", current, "' is not an owned item of its set; wearing '",
                              d.DefaultItemId, "'");
        current = d.DefaultItemId;
    }
}

// Writes false as well as true, so a flag left on a shared catalogue item from earlier does not
// survive.
void InventoryController::SyncBoughtFlags() {
    for (auto& [id, item] : m_InventoryIdToItemInfoDict) item->IsItemBought = IsItemBought(id);
}

// Gives the catalogue's own item, not a copy, so changes made through it show wherever that item
// is used. An unknown id gives null.
InventoryItem* InventoryController::GetInventoryItemForId(const std::string& id) {
    const auto it = m_InventoryIdToItemInfoDict.find(id);
    return it == m_InventoryIdToItemInfoDict.end() ? nullptr : it->second;
}

// Null in two cases: the set has no worn item recorded, or the recorded id is not in the
// catalogue.
InventoryItem* InventoryController::CurrentItemIn(::InventorySet set) {
    const auto it = m_CurrentPayload.ItemSetToCurrentItemIdDict.find(set);
    return it == m_CurrentPayload.ItemSetToCurrentItemIdDict.end() ? nullptr : GetInventoryItemForId(it->second);
}

// Compares set and id rather than addresses, so a copy of an item gets the same answer as the
// original.
bool InventoryController::IsCurrentItem(const InventoryItem& item) const {
    const auto it = m_CurrentPayload.ItemSetToCurrentItemIdDict.find(item.ItemSet);
    return it != m_CurrentPayload.ItemSetToCurrentItemIdDict.end() && it->second == item.ItemId;
}

std::string InventoryController::GetCurrentItemSprite(::InventorySet set) {
    const InventoryItem* item = CurrentItemIn(set);
    return item ? item->Icon : std::string();
}

const engine::Template* InventoryController::GetCurrentItemDisplayModelFor(::InventorySet set) {
    const InventoryItem* item = CurrentItemIn(set);
    return item ? item->DisplayModel.Get() : nullptr;
}

// Obtaining an item also puts it on: it becomes the current item of its set in the same step, and
// one Save covers both changes.
void InventoryController::ObtainInMemory(InventoryItem& item) {
    item.IsItemBought = true;
    m_CurrentPayload.AvailableItems.insert(item.ItemId);
    m_CurrentPayload.ItemSetToCurrentItemIdDict[item.ItemSet] = item.ItemId;
    Save();
}

// Called after ObtainInMemory on each path, so listeners already find the item owned and worn. The
// `how` text tells the paths apart in the event log.
void InventoryController::Obtained(InventoryItem& item, const char* how) {
    engine::Runtime::Get().events().Write("inventory").Str("op", how).Str("item", item.ItemId).Int("cost",
                                                                                                    item.Cost);
    OnItemBought.Invoke(&item);
}

InventoryController::BuyResult InventoryController::BuyItemWithCoins(InventoryItem& item) {
    // Checked before the currency manager is asked, so an owned, video or free item costs no
    // coins.
    if (item.IsItemBought || item.ByRV || item.Free) return BuyResult::Refused;
    CurrencyManager* coins = m_CurrencyManager.Get();
    // The item is granted inside Purchase, through the callback; the event, the statistics and the
    // haptic follow once it has returned true. A missing currency manager also ends as
    // NotEnoughCoins.
    if (!coins || !coins->Purchase(Bindings::Currency::Coin, item.Cost, [this, &item] { ObtainInMemory(item); })) {
        engine::Runtime::Get().events().Write("inventory").Str("op", "refused").Str("item", item.ItemId).Int("cost",
                                                                                                            item.Cost);
        return BuyResult::NotEnoughCoins;
    }
    Obtained(item, "buy");
    Vexlo::Tech::StatsPublisher::TrackDesignEvent("Inventory_BuyWithCoins_" + item.ItemId);
    if (Vexlo::Tech::HapticManager* haptics = m_HapticManager.Get())
        haptics->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
    return BuyResult::Bought;
}

// Reports no video when the ads manager is missing, so callers need no check of their own.
bool InventoryController::IsVideoAvailable() const {
    const Vexlo::Tech::AdsManager* ads = m_AdsManager.Get();
    return ads && ads->IsRewardedAdReady(RV_PLACEMENT);
}

void InventoryController::BuyItemWithRV(InventoryItem& item) {
    Vexlo::Tech::AdsManager* ads = m_AdsManager.Get();
    if (!ads || !item.ByRV || item.IsItemBought) return;
    // The id is copied and the item looked up again in the callback, because the item reference
    // may no longer hold when the video ends. If the controller or the item is gone by then,
    // nothing is granted.
    const std::string id = item.ItemId;
    engine::Ref<InventoryController> self(this);
    ads->ShowRewardedAdIfAvailable(
        Vexlo::Tech::Callback<>(this,
                                [self, id] {
                                    InventoryController* me = self.Get();
                                    InventoryItem* it = me ? me->GetInventoryItemForId(id) : nullptr;
                                    if (!it) return;
                                    me->ObtainInMemory(*it);
                                    // Committed before the listeners are told, so the unlock does
                                    // not depend on what they do.
                                    if (Vexlo::Tech::DBManager* db = me->m_DBManager.Get()) db->CommitDB();
                                    me->Obtained(*it, "unlock");
                                    Vexlo::Tech::StatsPublisher::TrackDesignEvent("Inventory_BuyWithRV_" + id);
                                }),
        Vexlo::Tech::Callback<>(this,
                                [] {
                                    // The shop is built again with what the video gave.
                                    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
                                        if (auto* screens = sdk->GetManager<Vexlo::Tech::ScreenManager>())
                                            screens->SwitchScene(SHOP_SCENE);
                                }),
        RV_PLACEMENT);
}

// Does not check the Free flag or earlier ownership; the caller decides. Calling it again for an
// owned item raises the event again.
void InventoryController::BuyAndEquipFreeItem(InventoryItem& item) {
    ObtainInMemory(item);
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->CommitDB();
    Obtained(item, "free");
}

void InventoryController::EquipItem(InventoryItem& item) {
    // An item that is not owned is ignored without a message, so the worn item stays as it was.
    if (!IsItemBought(item.ItemId)) return;
    m_CurrentPayload.ItemSetToCurrentItemIdDict[item.ItemSet] = item.ItemId;
    Save();
    engine::Runtime::Get().events().Write("inventory").Str("op", "equip").Str("item", item.ItemId);
}

// Without a database manager the changes live in memory alone.
void InventoryController::Save() {
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->SetPayload(KEY, m_CurrentPayload);
}

void InventoryController::GoToInventoryScene() {
    HideInventoryIngress(false);
    // Tweens are stopped before the scene switch, so none goes on moving objects of the scene
    // being left. GoToGameScene does the same.
    engine::Tweens::KillAll();
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        if (auto* screens = sdk->GetManager<Vexlo::Tech::ScreenManager>()) screens->SwitchScene(m_InventorySceneIndex);
}

void InventoryController::GoToGameScene() {
    engine::Tweens::KillAll();
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        if (auto* screens = sdk->GetManager<Vexlo::Tech::ScreenManager>()) screens->SwitchScene(m_GameSceneIndex);
}

// Handles three cases: a button that is off is switched on, one that is on but not slid in is
// brought back, and one already in place is left alone.
void InventoryController::ShowInventoryIngress() {
    engine::GameObject* entry = m_InventoryIngressUI.Get();
    if (!entry) return;
    if (!entry->activeSelf()) {
        entry->SetActive(true);  // its move transition slides it in as it turns on
        return;
    }
    // Catches a button that was hidden with the slide-out and is still active; it turns round
    // instead of vanishing at the end.
    if (auto* move = entry->GetComponent<engine::MoveTransition>(); move && !move->isIn()) move->PlayIn();
}

void InventoryController::ShowInventoryIngressAndPulse() {
    ShowInventoryIngress();
    if (Pulse* pulse = m_InventoryIngressUIPulse.Get()) pulse->Play();
}

// The animated way leaves the button active while it slides, and the listener added in Init
// switches it off at the end. Until then isIngressShown() still returns true.
void InventoryController::HideInventoryIngress(bool instantHide) {
    engine::GameObject* entry = m_InventoryIngressUI.Get();
    if (!entry || !entry->activeSelf()) return;
    if (Pulse* pulse = m_InventoryIngressUIPulse.Get()) pulse->Pause();
    auto* move = entry->GetComponent<engine::MoveTransition>();
    if (instantHide || !move)
        entry->SetActive(false);
    else
        move->PlayOut();
}

bool InventoryController::isIngressShown() const {
    const engine::GameObject* entry = m_InventoryIngressUI.Get();
    return entry && entry->activeSelf();
}

// Video and free items are skipped, since coins do not buy them. With 300 coins, an unowned item
// at 250 gives true; one at 400, or an owned one at 100, does not.
bool InventoryController::CanAffordNewItem() const {
    const int coins = m_CurrencyManager ? m_CurrencyManager->GetCurrencyCount(Bindings::Currency::Coin) : 0;
    for (const auto& [id, item] : m_InventoryIdToItemInfoDict)
        if (!item->IsItemBought && !item->ByRV && !item->Free && item->Cost <= coins) return true;
    return false;
}

void InventoryController::OnLevelLoaded(const std::any&) {
    // The button breathes while the coins buy something new.
    if (CanAffordNewItem())
        ShowInventoryIngressAndPulse();
    else
        ShowInventoryIngress();
}
