/*
 * Runs the upgrade shop on parallel lists matched by index: upgrade copies and buttons made in
 * Init, and the records built by Load. Init must fill the first two before it calls Load, because
 * Load ends by pricing each record through SetupButtonCosts, which also saves and redraws. A click
 * charges coins, and the purchase callback raises the level and goes through that same
 * SetupButtonCosts. Burst, event and haptics follow only a successful purchase. Each level load
 * runs Load again, since prices can depend on the level number.
 */
#include "game/economy/UpgradeSystemManager.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/economy/Constants.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PurchaseMessageUI.h"
#include "game/economy/UpgradeButton.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/sdk/StatsPublisher.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(UpgradeSystemManager)

namespace {
// Id of the panel's open and close animations, so one cuts the other short.
constexpr const char* PANEL_TWEEN_ID = "UpgradeSystemManager.Panel";
}  // namespace

void UpgradeSystemManager::Payload::Fields(engine::FieldVisitor& f) {
    f("Cost", Cost);
    f("Level", Level);
}

void UpgradeSystemManager::Fields(engine::FieldVisitor& f) {
    f("m_isEnabled", m_isEnabled);
    f("m_noOfButtons", m_noOfButtons);
    f("m_buttonTemplate", m_buttonTemplate);
    f("upgradesReference", upgradesReference);
    f("m_ContentParent", m_ContentParent);
    f("m_canvas", m_canvas);
    f("m_EntryButton", m_EntryButton);
    f("m_CloseButton", m_CloseButton);
    f("m_PurchaseMessage", m_PurchaseMessage);
    f("m_BurstPosition", m_BurstPosition);
    f("m_BurstRotation", m_BurstRotation);
}

// Without the SDK the manager references are not filled in. The code that uses them tests for
// null, so the panel can still be built, but the balance reads as 0 and purchases are refused.
void UpgradeSystemManager::Init() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
    }
    // Must come before Load, which picks the starting price by whether the level number is above
    // 1.
    ReadLevelNumber();

    m_UpgradeInstances.clear();
    // Upgrades are copied, so later code works on these instances and not on the assets. An empty
    // reference is skipped and the ones after it move down: with A, empty, B the list is A, B, and
    // B is saved under index 1.
    for (const engine::AssetRef<Upgrade>& ref : upgradesReference)
        if (ref) m_UpgradeInstances.push_back(*ref);
    const int buttons = static_cast<int>(m_noOfButtons);
    if (buttons != upgradeCount())
        engine::Log::Error("UpgradeSystemManager: m_noOfButtons is ", buttons, " but there are ", upgradeCount(),
                           " upgrades; showing ", std::min(buttons, upgradeCount()));
    // The smaller count wins: 5 upgrades with THREE keep the first 3, and 2 upgrades with THREE
    // keep 2. From here on upgradeCount() is the trimmed number that sizes buttons and records.
    m_UpgradeInstances.resize(static_cast<size_t>(std::min(buttons, upgradeCount())));

    upgradeList.clear();
    upgradeButtonsList.clear();
    // With no template the loop makes no buttons, yet Load below still builds the records, so
    // GetEffect keeps working.
    for (int i = 0; i < upgradeCount() && m_buttonTemplate; ++i) {
        engine::GameObject* go = engine::Instantiate(*m_buttonTemplate, m_ContentParent.Get());
        go->name = "Upgrade" + std::to_string(i);
        auto* button = go->GetComponent<UpgradeButton>();
        upgradeList.emplace_back(go);
        // Stored even when the component is null, so that positions here stay equal to upgrade
        // indices; buttonAt then returns null for that slot.
        upgradeButtonsList.emplace_back(button);
        if (button) button->SetLook(m_UpgradeInstances[i].image, m_UpgradeInstances[i].upgradeName);
        if (engine::Button* click = go->GetComponent<engine::Button>())
            click->AddListener([self = engine::Ref<UpgradeSystemManager>(this), i] {
                if (UpgradeSystemManager* me = self.Get()) me->OnUpgradeButtonClick(i);
            });
    }
    if (engine::GameObject* entry = m_EntryButton.Get())
        if (auto* click = entry->GetComponent<engine::Button>())
            click->AddListener([self = engine::Ref<UpgradeSystemManager>(this)] {
                if (UpgradeSystemManager* me = self.Get()) me->Show();
            });
    if (engine::Button* close = m_CloseButton.Get())
        close->AddListener([self = engine::Ref<UpgradeSystemManager>(this)] {
            if (UpgradeSystemManager* me = self.Get()) me->Hide(true);
        });

    // Runs after the buttons exist, since its last step writes prices and levels onto them.
    Load();
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get();
        bus && m_isEnabled && m_Subscriptions.empty()) {
        m_Subscriptions.push_back(
            bus->Listen(Bindings::Events::OnGameStart, {this, &UpgradeSystemManager::OnGameStartOrEnd}));
        m_Subscriptions.push_back(
            bus->Listen(Bindings::Events::OnGameEnd, {this, &UpgradeSystemManager::OnGameStartOrEnd}));
        m_Subscriptions.push_back(
            bus->Listen(Bindings::Events::OnLevelLoaded, {this, &UpgradeSystemManager::OnLevelLoaded}));
    }
}

// The bus handlers are bound to a plain this pointer, so their subscriptions are dropped together
// with the component.
void UpgradeSystemManager::OnDestroy() {
    m_Subscriptions.clear();
}

void UpgradeSystemManager::ReadLevelNumber() {
    if (const GameLevelManager* levels = m_GameLevelManager.Get())
        m_CurrentLevelNumber = levels->CurrentLevelNumber();
}

// Rebuilds the records from the save and then prices them. An upgrade with no saved record starts
// at level 0 with its starting cost, and SaveRecords then stores it.
void UpgradeSystemManager::Load() {
    m_UpgradePayloads.clear();
    for (int i = 0; i < upgradeCount(); ++i) {
        const Upgrade& u = m_UpgradeInstances[i];
        // The fallback record, and the one used as it is when there is no database. The second
        // cost applies only past level 1 and only to an upgrade that has the level-based table.
        Payload record{SecondLevelOnwards() && u.HasLevelBasedCostTable ? u.SecondLevelOnwardsCost : u.cost, 0};
        if (const Vexlo::Tech::DBManager* db = m_DBManager.Get()) record = db->GetPayload(DBKey(i), record);
        // A level outside 0..limit (a hand-edited or older save) is clamped; the rest loads.
        const int level = std::clamp(record.Level, 0, std::max(u.limit, 0));
        if (level != record.Level)
            engine::Log::Warn("UpgradeSystemManager: saved level ", record.Level, " of ", DBKey(i),
                              " is outside 0..", u.limit, "; using ", level);
        record.Level = level;
        m_UpgradePayloads.push_back(record);
    }
    // A separate pass, so that all the records are in place before the first SetupButtonCosts
    // saves and redraws the whole list.
    for (int i = 0; i < upgradeCount(); ++i) SetupButtonCosts(i, m_UpgradePayloads[i].Level);
}

// Sets the price of the next purchase from the level already reached. The old cost is passed in as
// well, so it must still hold the previous price when PriceForLevel runs. All records are then
// saved and all buttons redrawn, because a change in one can go with a change in the balance that
// affects the others.
void UpgradeSystemManager::SetupButtonCosts(int index, int level) {
    Payload& record = m_UpgradePayloads[static_cast<size_t>(index)];
    record.Cost = m_UpgradeInstances[static_cast<size_t>(index)].PriceForLevel(level, SecondLevelOnwards(), record.Cost);
    SaveRecords();
    UpdateButtonStatus();
}

void UpgradeSystemManager::SaveRecords() {
    Vexlo::Tech::DBManager* db = m_DBManager.Get();
    if (!db) return;
    for (int i = 0; i < static_cast<int>(m_UpgradePayloads.size()); ++i) db->SetPayload(DBKey(i), m_UpgradePayloads[i]);
}

// Redraws every button from its record and the current coin balance; with no currency manager the
// balance counts as 0.
void UpgradeSystemManager::UpdateButtonStatus() {
    const int balance = m_CurrencyManager ? m_CurrencyManager->GetCurrencyCount(Bindings::Currency::Coin) : 0;
    for (int i = 0; i < static_cast<int>(m_UpgradePayloads.size()); ++i) {
        UpgradeButton* button = buttonAt(i);
        if (!button) continue;
        const Payload& record = m_UpgradePayloads[static_cast<size_t>(i)];
        // The same conversion is used when charging in OnUpgradeButtonClick, so the label and the
        // charge start from the same whole number of coins.
        const int price = Constants::PriceInCoins(record.Cost, "an upgrade price");
        const bool maxed = record.Level >= m_UpgradeInstances[static_cast<size_t>(i)].limit;
        // The label counts from 1 while the record counts from 0: an upgrade never bought shows
        // LEVEL 1. A maxed button shows MAX and is not marked affordable, whatever the balance.
        button->Refresh(maxed ? "MAX" : Constants::GetCointCountAsString(static_cast<float>(price)),
                        "LEVEL " + std::to_string(record.Level + 1), balance >= price && !maxed, maxed);
    }
}

// Handles one press from start to end. An index without a record, or an upgrade already at its
// limit, returns with no message and no log entry.
void UpgradeSystemManager::OnUpgradeButtonClick(int index) {
    if (index < 0 || index >= static_cast<int>(m_UpgradePayloads.size())) return;
    Payload& record = m_UpgradePayloads[static_cast<size_t>(index)];
    const Upgrade& upgrade = m_UpgradeInstances[static_cast<size_t>(index)];
    if (record.Level >= upgrade.limit) return;
    // Read before the purchase, because the callback overwrites record.Cost with the next price;
    // the log entries below need the price of this purchase.
    const int price = Constants::PriceInCoins(record.Cost, "an upgrade price");
    CurrencyManager* currency = m_CurrencyManager.Get();
    // The level rises first, so SetupButtonCosts prices the level after the one just bought. The
    // callback's reference to the record stays good because nothing on this path resizes the
    // record list.
    const bool bought = currency && currency->Purchase(Bindings::Currency::Coin, price, [this, index, &record] {
        ++record.Level;
        SetupButtonCosts(index, record.Level);
    });
    engine::EventLog& log = engine::Runtime::Get().events();
    // Covers a missing currency manager as well as a refused charge. The level is unchanged here,
    // so the log shows the level still held, whereas the bought entry shows the level reached.
    if (!bought) {
        log.Write("upgrade").Int("id", index).Int("level", record.Level).Int("price", price).Str("outcome", "refused");
        if (PurchaseMessageUI* message = m_PurchaseMessage.Get()) message->Show(PurchaseMessageUI::NOT_ENOUGH_COINS);
        UpdateButtonStatus();
        return;
    }
    // The callback already redrew the buttons; this repeats it once Purchase has returned, so they
    // show the balance as it stands afterwards.
    UpdateButtonStatus();
    log.Write("upgrade").Int("id", index).Int("level", record.Level).Int("price", price).Str("outcome", "bought");
    PlayButtonAnimation(index);
    PlayBurst(index);
    // Kept in a member because the event carries only a pointer to it. The next purchase
    // overwrites it and its data pointer leads into m_UpgradeInstances, so a listener that needs
    // the values later should copy them.
    m_LastPurchase = {index, &upgrade, record.Level};
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->TriggerEvent(Bindings::Events::OnUpgrade, static_cast<const UpgradeDataPojo*>(&m_LastPurchase));
    if (Vexlo::Tech::HapticManager* haptics = m_HapticManager.Get())
        haptics->PlayHaptic(Vexlo::Tech::HapticTypes::LightImpact);
    Vexlo::Tech::StatsPublisher::TrackDesignEvent("UpgradeClick:" + std::to_string(index));
}

void UpgradeSystemManager::PlayButtonAnimation(int index) {
    engine::GameObject* go = upgradeList[static_cast<size_t>(index)].Get();
    if (!go) return;
    engine::Transform* t = go->transform();
    // Stops a squash still running from an earlier press, so two sequences do not pull on the same
    // scale. The new one takes 0.3 seconds in all and ends at scale 1.
    engine::Tweens::KillTarget(t);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, engine::Vec3(1.3f, 0.7f, 1.f), 0.1f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(t, engine::Vec3(0.8f, 1.2f, 1.f), 0.1f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(t, engine::Vec3(1.1f, 0.9f, 1.f), 0.05f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(t, engine::Vec3(1.f), 0.05f).SetEase(engine::Ease::InOutSine))
        .SetTarget(t)
        .SetUpdate(engine::UpdateMode::Real);
}

void UpgradeSystemManager::PlayBurst(int index) {
    static constexpr Bindings::Particles BURSTS[] = {Bindings::Particles::Upgrade_Confetti,
                                                     Bindings::Particles::Upgrade_Lightning,
                                                     Bindings::Particles::Upgrade_Money};
    Vexlo::Tech::ParticleManager* particles = m_ParticleManager.Get();
    // Only the first three upgrades have a burst; index 3 and up play none. Negative indices are
    // not tested here, since OnUpgradeButtonClick has already turned them away.
    if (!particles || index >= static_cast<int>(std::size(BURSTS))) return;
    particles->PlayParticle(BURSTS[index], m_BurstPosition, engine::EulerToQuat(m_BurstRotation));
}

// Two upgrades of one kind, level 3 at 0.5 per level and level 2 at 1.0, give 3.5. The result is 0
// when no upgrade has that effect or before Load has run.
float UpgradeSystemManager::GetEffect(UpgradeEffect effect) const {
    float sum = 0.f;
    for (size_t i = 0; i < m_UpgradePayloads.size(); ++i)
        if (m_UpgradeInstances[i].m_Effect == effect)
            sum += static_cast<float>(m_UpgradePayloads[i].Level) * m_UpgradeInstances[i].m_EffectPerLevel;
    return sum;
}

// This and the three getters below return 0 for an index out of range, so callers need not check
// the count first.
int UpgradeSystemManager::GetUpgradeLvlOf(int index) const {
    return index >= 0 && index < static_cast<int>(m_UpgradePayloads.size()) ? m_UpgradePayloads[index].Level : 0;
}

float UpgradeSystemManager::GetUpgradeCostOf(int index) const {
    return index >= 0 && index < static_cast<int>(m_UpgradePayloads.size()) ? m_UpgradePayloads[index].Cost : 0.f;
}

float UpgradeSystemManager::GetUpgradeMultiplierOf(int index) const {
    return index >= 0 && index < upgradeCount() ? m_UpgradeInstances[index].multiplier : 0.f;
}

int UpgradeSystemManager::GetMaxLvlOf(int index) const {
    return index >= 0 && index < upgradeCount() ? m_UpgradeInstances[index].limit : 0;
}

UpgradeButton* UpgradeSystemManager::buttonAt(int index) const {
    return index >= 0 && index < static_cast<int>(upgradeButtonsList.size()) ? upgradeButtonsList[index].Get()
                                                                                : nullptr;
}

void UpgradeSystemManager::Show() {
    engine::GameObject* panel = m_canvas.Get();
    if (!panel) return;
    // Cancels a closing animation in progress; its last step would otherwise switch off the panel
    // being opened.
    engine::Tweens::Kill(PANEL_TWEEN_ID);
    UpdateButtonStatus();
    panel->SetActive(true);
    // Hidden at once, so the buttons are not seen at full size during the 0.2 second wait before
    // they pop in.
    for (const auto& go : upgradeList)
        if (engine::GameObject* g = go.Get()) g->transform()->SetLocalScale(engine::Vec3(0.f));
    engine::Ref<UpgradeSystemManager> self(this);
    engine::Tweens::DelayedCall(
        0.2f,
        [self] {
            UpgradeSystemManager* me = self.Get();
            if (!me) return;
            for (const auto& go : me->upgradeList)
                if (engine::GameObject* g = go.Get()) {
                    // Set to zero again because a press animation does not carry the panel's tween
                    // id, so the Kill above leaves it running and it may have changed the scale
                    // during the wait.
                    g->transform()->SetLocalScale(engine::Vec3(0.f));
                    engine::Tweens::Scale(g->transform(), 1.f, 0.2f)
                        .SetEase(engine::Ease::OutBack)
                        .SetUpdate(engine::UpdateMode::Real)
                        .SetId(PANEL_TWEEN_ID);
                }
        },
        engine::UpdateMode::Real)
        .SetId(PANEL_TWEEN_ID);
    engine::Runtime::Get().events().Write("upgrade").Str("panel", "show");
}

void UpgradeSystemManager::Hide(bool animate) {
    engine::GameObject* panel = m_canvas.Get();
    if (!panel) return;
    // Also stops an opening still waiting on its delay, which would otherwise scale the buttons
    // back up while the panel closes.
    engine::Tweens::Kill(PANEL_TWEEN_ID);
    if (!animate || !panel->activeSelf()) {
        DeactivatePanel();
        return;
    }
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The steps are appended, so buttons shrink one after another at 0.16 seconds each. With three
    // buttons the panel switches off after about 0.58 seconds.
    for (const auto& go : upgradeList)
        if (engine::GameObject* g = go.Get())
            seq.Append(engine::Tweens::Scale(g->transform(), 0.f, 0.1f).SetEase(engine::Ease::InBack)).AppendInterval(0.06f);
    engine::Ref<UpgradeSystemManager> self(this);
    seq.AppendInterval(0.1f)
        .AppendCallback([self] {
            if (UpgradeSystemManager* me = self.Get()) me->DeactivatePanel();
        })
        .SetUpdate(engine::UpdateMode::Real)
        .SetId(PANEL_TWEEN_ID);
}

// Stays true during the closing animation, since the panel is only switched off at its end.
bool UpgradeSystemManager::isShown() const {
    const engine::GameObject* panel = m_canvas.Get();
    return panel && panel->activeSelf();
}

void UpgradeSystemManager::DeactivatePanel() {
    if (engine::GameObject* panel = m_canvas.Get()) panel->SetActive(false);
}

void UpgradeSystemManager::ShowButton() {
    if (engine::GameObject* entry = m_EntryButton.Get()) entry->SetActive(true);
}

void UpgradeSystemManager::HideButton() {
    if (engine::GameObject* entry = m_EntryButton.Get()) entry->SetActive(false);
}

// Closes at once, with no animation.
void UpgradeSystemManager::OnGameStartOrEnd(const std::any&) {
    DeactivatePanel();
}

// The number is read first, because Load prices by it: going from level 1 to level 2 can change
// the costs.
void UpgradeSystemManager::OnLevelLoaded(const std::any&) {
    ReadLevelNumber();
    Load();
}

// Upgrades that do not allow a reset keep their level. For the others the record is gone by the
// time Load runs, so they come back at level 0 with the starting cost.
void UpgradeSystemManager::Reset() {
    Vexlo::Tech::DBManager* db = m_DBManager.Get();
    for (int i = 0; i < upgradeCount(); ++i)
        if (db && m_UpgradeInstances[i].ShouldAllowReset && db->HasKey(DBKey(i))) db->DeletePayload(DBKey(i));
    if (db) db->CommitDB();
    Load();
}
