/*
 * Builds the shop screen from the catalogue and turns clicks into purchases and equips. Awake
 * finds the controller and wires the buttons, OnEnable subscribes to the controller's purchase
 * event, and Start creates the tabs and opens the first one. OnEnable and Build do nothing without
 * the controller, so Awake has to run before them. A finished purchase does not return to the
 * click handler but arrives through OnItemBought, which also equips the item. The selected and the
 * worn button are remembered per item set, so each tab keeps its own.
 */
#include "game/economy/InventoryBuilder.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/transitions/UITransition.h"
#include "game/economy/Constants.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryController.h"
#include "game/economy/InventoryDisplayer.h"
#include "game/economy/InventoryItemUI.h"
#include "game/economy/InventoryTabUI.h"
#include "game/economy/MissionManager.h"
#include "game/economy/PurchaseMessageUI.h"
#include "game/economy/UpgradeSystemManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/ZoningBarManager.h"
#include "game/presentation/SettingsManager.h"
#include "game/presentation/UIManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/StatsPublisher.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(InventoryBuilder)

namespace {
// Does nothing when the reference resolves to null, so callers need not check whether a button or
// panel was assigned.
void ShowShopObject(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
// Null when the runtime has no storage; Start and OnItemBought then carry on without the saved
// flag.
engine::PrefsStore* ShopPrefs() {
    engine::Storage* storage = engine::Runtime::Get().GetSubsystem<engine::Storage>();
    return storage ? &storage->prefs() : nullptr;
}
}  // namespace

void InventoryBuilder::Fields(engine::FieldVisitor& f) {
    f("m_TabTemplate", m_TabTemplate);
    f("m_PanelTemplate", m_PanelTemplate);
    f("m_ItemTemplate", m_ItemTemplate);
    f("m_TabParent", m_TabParent);
    f("m_PanelParent", m_PanelParent);
    f("m_BuyButton", m_BuyButton);
    f("m_BuyPriceText", m_BuyPriceText);
    f("m_EquipButton", m_EquipButton);
    f("m_ExitButton", m_ExitButton);
    f("m_CoinsRVButton", m_CoinsRVButton);
    f("m_CoinsRVValue", m_CoinsRVValue);
    f("m_ComingSoonPanel", m_ComingSoonPanel);
    f("m_Displayer", m_Displayer);
    f("m_PurchaseMessage", m_PurchaseMessage);
}

// Null when there is no runtime or it finds no builder, so callers have to check the result.
InventoryBuilder* InventoryBuilder::Current() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? rt->FindObjectOfType<InventoryBuilder>() : nullptr;
}

// Without the SDK nothing is wired: the controller reference stays empty, the buttons get no
// listeners and Build later returns early.
void InventoryBuilder::Awake() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (!sdk) return;
    m_InventoryController = sdk->GetManager<InventoryController>();
    if (auto* settings = sdk->GetManager<Vexlo::Tech::SettingsManager>()) settings->HideButton();
    if (auto* coins = sdk->GetManager<CurrencyManager>()) coins->ShowCurrencyUI();
    if (auto* bar = sdk->GetManager<Vexlo::Tech::ZoningBarManager>()) bar->HideBar();
    if (auto* upgrades = sdk->GetManager<UpgradeSystemManager>()) {
        upgrades->Hide(false);
        upgrades->HideButton();
    }
    // Passing true switches the entry button off at once instead of playing its slide-out.
    if (InventoryController* inventory = m_InventoryController.Get()) inventory->HideInventoryIngress(true);
    if (auto* missions = sdk->GetManager<MissionManager>()) missions->HideButton();
    // The start screen's labels belong to the game scene.
    if (auto* ui = sdk->GetManager<Vexlo::Tech::UIManager>()) ui->HideCanvasScreen(ui->CurrentScreenType());
    // The listeners hold this reference and resolve it at each click, so a click that comes after
    // the component is gone does nothing instead of following a dangling pointer.
    engine::Ref<InventoryBuilder> self(this);
    if (engine::GameObject* buy = m_BuyButton.Get())
        if (auto* b = buy->GetComponent<engine::Button>())
            b->AddListener([self] {
                if (InventoryBuilder* me = self.Get()) me->HandleBuy();
            });
    if (engine::GameObject* equip = m_EquipButton.Get())
        if (auto* b = equip->GetComponent<engine::Button>())
            b->AddListener([self] {
                if (InventoryBuilder* me = self.Get()) me->HandleEquip();
            });
    if (engine::Button* exit = m_ExitButton.Get())
        exit->AddListener([self] {
            if (InventoryBuilder* me = self.Get()) me->ExitShop();
        });
    if (engine::Button* rv = m_CoinsRVButton.Get())
        rv->AddListener([self] {
            if (InventoryBuilder* me = self.Get()) me->HandleGetCoinsRV(me->m_CoinsRVValue);
        });
}

void InventoryBuilder::OnEnable() {
    InventoryController* inventory = m_InventoryController.Get();
    // A subscription that is still held is kept, so enabling twice does not renew it.
    if (!inventory || m_ItemBought.Active()) return;
    m_ItemBought = inventory->OnItemBought.Subscribe({this, &InventoryBuilder::OnItemBought});
}

void InventoryBuilder::OnDisable() {
    m_ItemBought.Reset();
}

void InventoryBuilder::Start() {
    // The default of -1 stands for a missing key, so a stored 1 alone counts as already converted.
    if (engine::PrefsStore* prefs = ShopPrefs())
        m_ConvertedOnce = prefs->GetInt(InventoryController::KEY_CONVERTED_ON_SHOP_ONCE, -1) == 1;
    if (engine::Button* rv = m_CoinsRVButton.Get()) {
        InventoryController* inventory = m_InventoryController.Get();
        // Video availability is read once here; this class does not update the button again while
        // the shop stays open.
        rv->SetInteractable(inventory && inventory->IsVideoAvailable());
    }
    Build();
    // Comes after Build, which fills m_Tabs. With no tabs built, tabAt gives null and no panel is
    // opened.
    if (InventoryTabUI* first = tabAt(0)) ActivatePanel(*first);
}

void InventoryBuilder::Build() {
    InventoryController* inventory = m_InventoryController.Get();
    const ::Inventory* catalogue = inventory ? inventory->GetInventory() : nullptr;
    // All three templates are needed; if one is missing, nothing is created and the tab and button
    // lists stay empty.
    if (!catalogue || !m_TabTemplate || !m_PanelTemplate || !m_ItemTemplate) return;
    // Asked once before the loops, so the item buttons are all set up with the same answer.
    const bool video = inventory->IsVideoAvailable();
    for (const auto& collection : catalogue->m_InventoryCollections) {
        // An empty catalogue slot gets no tab, so tab indices can differ from catalogue indices:
        // with slot 0 empty, tab 0 belongs to slot 1.
        if (!collection) continue;
        engine::GameObject* tabObject = engine::Instantiate(*m_TabTemplate, m_TabParent.Get());
        engine::GameObject* panel = engine::Instantiate(*m_PanelTemplate, m_PanelParent.Get());
        const std::string* setName = engine::EnumName(collection->InventorySet);
        panel->name = "Panel" + (setName ? *setName : std::string());
        // Panels start hidden; ActivatePanel later shows one at a time.
        panel->SetActive(false);
        auto* tab = tabObject->GetComponent<InventoryTabUI>();
        if (tab) {
            tabObject->name = "Tab" + (setName ? *setName : std::string());
            tab->Setup(panel, collection->InventorySet, collection->CollectionCategory, collection->ComingSoon,
                       collection->TabButtonSprite);
            m_Tabs.emplace_back(tab);
        }
        // Items go under the panel's child named "Content", or directly under the panel when it
        // has none.
        engine::Transform* content = panel->transform()->Find("Content");
        float delay = 0.f;
        // Taken by reference, not copied: the owned flag and the set are written into the
        // catalogue's own items, and the buttons are set up with those same items.
        for (InventoryItem& item : collection->InventoryItems) {
            engine::GameObject* go = engine::Instantiate(*m_ItemTemplate, content ? content : panel->transform());
            go->name = item.ItemId;
            item.IsItemBought = inventory->IsItemBought(item.ItemId);
            item.ItemSet = collection->InventorySet;
            auto* button = go->GetComponent<InventoryItemUI>();
            if (!button) continue;
            button->Setup(item, video);
            m_ItemButtons.emplace_back(button);
            // Staggers the items' entrance within a collection: the first gets a delay of 0, the
            // second 0.1, the third 0.2. The next collection starts from 0 again.
            if (auto* transition = go->GetComponent<engine::UITransition>()) transition->SetDelay(delay);
            delay += 0.1f;
            // The worn item starts out as the selected one too, so opening its tab has something
            // to preview.
            if (inventory->IsCurrentItem(item)) {
                m_Equipped[item.ItemSet] = button;
                button->SetEquippedMark(true);
                m_Selected[item.ItemSet] = button;
                button->SetHighlight(true);
            }
        }
    }
}

// Falls back to the first tab while none has been opened, and to Balls when there are no tabs at
// all, so callers get a set in each case.
InventorySet InventoryBuilder::ActiveSet() const {
    if (const InventoryTabUI* tab = m_ActiveTab.Get()) return tab->set();
    const InventoryTabUI* first = tabAt(0);
    return first ? first->set() : InventorySet::Balls;
}

// Makes an item the selected one of its set: previews it, decides between Buy, Equip or neither
// button, and moves the highlight. An unowned video item goes straight on to its video when one is
// ready.
void InventoryBuilder::ActivateItem(InventoryItem& item, InventoryItemUI& button) {
    InventoryController* inventory = m_InventoryController.Get();
    if (!inventory) return;
    // An item of another set than the open tab's is not previewed, though its selection below
    // still changes.
    if (item.ItemSet == ActiveSet())
        if (InventoryDisplayer* displayer = m_Displayer.Get()) displayer->SpawnDisplayItem(item, *inventory);
    // These items are never sold for coins from here. An owned item that is not worn shows Equip;
    // a worn one, or an unowned video or free one, shows neither button.
    if (item.IsItemBought || item.ByRV || item.Free) {
        ShowShopObject(m_BuyButton, false);
        ShowShopObject(m_EquipButton, item.IsItemBought && !inventory->IsCurrentItem(item));
        // A free item comes with the free-skin progress; a video item only while a video can be had.
        if (!item.IsItemBought && item.ByRV && inventory->IsVideoAvailable()) inventory->BuyItemWithRV(item);
    } else {
        if (engine::Text* price = m_BuyPriceText.Get())
            price->SetText(Constants::GetCointCountAsString(static_cast<float>(item.Cost)));
        ShowShopObject(m_EquipButton, false);
        ShowShopObject(m_BuyButton, true);
    }
    // The subscript adds an empty entry for a set without a selection, which reads as null here.
    // Clicking the same button again skips the switch-off.
    if (InventoryItemUI* previous = m_Selected[item.ItemSet].Get(); previous && previous != &button)
        previous->SetHighlight(false);
    button.SetHighlight(true);
    m_Selected[item.ItemSet] = &button;
}

void InventoryBuilder::ActivatePanel(InventoryTabUI& tab) {
    // Clicking the open tab again ends here, so its selected item is not activated a second time.
    if (m_ActiveTab.Get() == &tab) return;
    // All tabs are closed, not just the last active one, so no earlier panel stays visible beside
    // the new one.
    for (const auto& t : m_Tabs)
        if (InventoryTabUI* other = t.Get()) {
            if (engine::GameObject* panel = other->panel()) panel->SetActive(false);
            other->Deselect();
        }
    if (engine::GameObject* panel = tab.panel()) panel->SetActive(true);
    tab.Select();
    // Has to be set before ActivateItem runs below: that compares the item's set with ActiveSet(),
    // and with the old tab still active the preview would be skipped.
    m_ActiveTab = &tab;
    ShowShopObject(m_ComingSoonPanel, tab.comingSoon());
    // The tab opens on its selected item, shown in the preview.
    if (InventoryItemUI* selected = m_Selected[tab.set()].Get())
        if (InventoryItem* item = selected->item()) ActivateItem(*item, *selected);
    const std::string* name = engine::EnumName(tab.set());
    engine::Runtime::Get().events().Write("inventory").Str("op", "tab").Str("set", name ? *name : "?");
}

// Success needs no handling here: the controller raises OnItemBought during the call, and that
// hides Buy and equips the item.
void InventoryBuilder::HandleBuy() {
    InventoryController* inventory = m_InventoryController.Get();
    InventoryItemUI* button = selectedButton();
    InventoryItem* item = button ? button->item() : nullptr;
    if (!inventory || !item) return;
    // NotEnoughCoins brings up the message; Refused, given for an owned, video or free item,
    // passes silently.
    if (inventory->BuyItemWithCoins(*item) == InventoryController::BuyResult::NotEnoughCoins)
        if (PurchaseMessageUI* message = m_PurchaseMessage.Get()) message->Show(PurchaseMessageUI::NOT_ENOUGH_COINS);
}

void InventoryBuilder::HandleEquip() {
    InventoryItemUI* button = selectedButton();
    if (button) Equip(*button);
}

void InventoryBuilder::Equip(InventoryItemUI& button) {
    InventoryController* inventory = m_InventoryController.Get();
    InventoryItem* item = button.item();
    if (!inventory || !item) return;
    // The old mark goes before the new one is set. If the button is already the worn one, it is
    // unmarked and marked again, and so ends up marked.
    if (InventoryItemUI* worn = m_Equipped[item->ItemSet].Get()) worn->SetEquippedMark(false);
    inventory->EquipItem(*item);
    m_Equipped[item->ItemSet] = &button;
    button.SetEquippedMark(true);
    ShowShopObject(m_EquipButton, false);
}

// Reached for coin, video and free items alike, since the controller raises the same event for all
// three.
void InventoryBuilder::OnItemBought(InventoryItem* item) {
    if (!item) return;
    // Null means the item has no button in this shop; the purchase stands and the screen stays as
    // it was.
    InventoryItemUI* button = ButtonFor(item->ItemId);
    if (!button) return;
    button->ShowOwned();
    ShowShopObject(m_BuyButton, false);
    // The controller has already made the item current before raising the event; Equip is needed
    // to move the mark and m_Equipped to the new button.
    Equip(*button);
    // The flag in memory keeps later purchases from writing the preference again. Without a prefs
    // store it is remembered in memory alone.
    if (!m_ConvertedOnce) {
        m_ConvertedOnce = true;
        if (engine::PrefsStore* prefs = ShopPrefs()) {
            prefs->SetInt(InventoryController::KEY_CONVERTED_ON_SHOP_ONCE, 1);
            prefs->Flush();
        }
    }
}

void InventoryBuilder::HandleGetCoinsRV(int value) {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    Vexlo::Tech::AdsManager* ads = sdk ? sdk->GetManager<Vexlo::Tech::AdsManager>() : nullptr;
    if (!ads) return;
    // The reward callback captures just the amount and looks the currency manager up again when it
    // runs, so it holds no manager pointer while the video plays.
    ads->ShowRewardedAdIfAvailable(Vexlo::Tech::Callback<>(this,
                                                           [value] {
                                                               auto* s = Vexlo::Tech::VexloSDK::Existing();
                                                               if (auto* coins = s ? s->GetManager<CurrencyManager>()
                                                                                   : nullptr)
                                                                   coins->IncrementCurrencyCountBy(
                                                                       Bindings::Currency::Coin, value);
                                                               Vexlo::Tech::StatsPublisher::TrackDesignEvent(
                                                                   "Inventory_GetCoins");
                                                           }),
                                   Vexlo::Tech::Callback<>(), COINS_RV_PLACEMENT);
}

void InventoryBuilder::ExitShop() {
    if (InventoryController* inventory = m_InventoryController.Get()) inventory->GoToGameScene();
}

// Accepts any index: with 3 tabs, -1 and 3 both give null instead of reading outside the vector.
InventoryTabUI* InventoryBuilder::tabAt(int i) const {
    return i >= 0 && i < static_cast<int>(m_Tabs.size()) ? m_Tabs[i].Get() : nullptr;
}

// Searches the buttons of all tabs, not just the open one, so an item obtained for another tab is
// found too. The first match wins.
InventoryItemUI* InventoryBuilder::ButtonFor(const std::string& itemId) const {
    for (const auto& b : m_ItemButtons)
        if (InventoryItemUI* button = b.Get(); button && button->item() && button->item()->ItemId == itemId)
            return button;
    return nullptr;
}

// Uses find rather than the subscript, so asking about a set without a selection does not add an
// entry to the map.
InventoryItemUI* InventoryBuilder::selectedButton() const {
    const auto it = m_Selected.find(ActiveSet());
    return it == m_Selected.end() ? nullptr : it->second.Get();
}

// False as well when no Buy button is assigned.
bool InventoryBuilder::buyShown() const {
    const engine::GameObject* b = m_BuyButton.Get();
    return b && b->activeSelf();
}

bool InventoryBuilder::equipShown() const {
    const engine::GameObject* b = m_EquipButton.Get();
    return b && b->activeSelf();
}
