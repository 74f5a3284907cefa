/*
 * Moves the player towards free items one step per finished game. Init subscribes and loads the
 * saved record; a level load reads it again, and a game end schedules a step. A step tweens
 * CurrentProgress while the bar follows, then FinishStep saves and, when the entry is full, hands
 * over its item. Unless NoMoreFreeStuff is set, CurrentIndex must be a valid position in the
 * unlock list, because the lookups do not check it; Load establishes this. m_CurrentItem has to be
 * looked up again whenever the index moves.
 */
#include "game/economy/FreeInventoryManager.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/InventoryController.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/presentation/HapticManager.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(FreeInventoryManager)

namespace {
// One shared id, so that a new step and the Continue button can both stop a running progress
// tween.
constexpr const char* FREE_PROGRESS_TWEEN_ID = "FreeInventoryManager.Progress";
void ShowFreeObject(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// Overload for component references: it switches the game object that the component sits on, and
// does nothing for an empty reference.
template <class T>
void ShowFreeObject(const engine::Ref<T>& c, bool shown) {
    if (T* t = c.Get()) t->gameObject()->SetActive(shown);
}
Vexlo::Tech::VexloSDK* Sdk() {
    return Vexlo::Tech::VexloSDK::Existing();
}
}  // namespace

void FreeInventoryManager::UnlockData::Fields(engine::FieldVisitor& f) {
    f("ItemKey", ItemKey);
    f("UnlockSteps", UnlockSteps);
}

void FreeInventoryManager::Payload::Fields(engine::FieldVisitor& f) {
    f("CurrentIndex", CurrentIndex);
    f("AvailableIndexes", AvailableIndexes);
    f("CurrentProgress", CurrentProgress);
    f("NoMoreFreeStuff", NoMoreFreeStuff);
}

void FreeInventoryManager::Fields(engine::FieldVisitor& f) {
    f("m_FreeInventoryUnlockDatas", m_FreeInventoryUnlockDatas);
    f("m_UIPanel", m_UIPanel);
    f("m_ProgressImages", m_ProgressImages);
    f("m_ProgressTM", m_ProgressTM);
    f("m_ContinueButton", m_ContinueButton);
    f("m_EquipButton", m_EquipButton);
    f("m_UnlockFX", m_UnlockFX);
    f("m_InventoryController", m_InventoryController);
    f("m_ShowAfterWin", m_ShowAfterWin);
}

FreeInventoryManager::Payload FreeInventoryManager::DefaultPayload() const {
    Payload p;
    // Entry 0 is the current one from the start, so the queue begins at 1: three entries give
    // CurrentIndex 0 and a queue of 1, 2. An empty list counts as finished at once.
    for (int i = 1; i < static_cast<int>(m_FreeInventoryUnlockDatas.size()); ++i) p.AvailableIndexes.push_back(i);
    p.NoMoreFreeStuff = m_FreeInventoryUnlockDatas.empty();
    return p;
}

void FreeInventoryManager::Init() {
    // The empty() test keeps a second Init from subscribing again, which would count two steps for
    // one game end.
    if (Vexlo::Tech::EventManager* bus = Sdk() ? Sdk()->GetManager<Vexlo::Tech::EventManager>() : nullptr;
        bus && m_Subscriptions.empty()) {
        m_Subscriptions.push_back(
            bus->Listen(Bindings::Events::OnLevelLoaded, {this, &FreeInventoryManager::OnLevelLoaded}));
        m_Subscriptions.push_back(
            bus->Listen(Bindings::Events::OnGameEnd, {this, &FreeInventoryManager::OnGameEnd}));
    }
    // Each button is paired with its method; a button that is not set is skipped. The listener
    // holds a Ref, so a click after this component is gone does nothing.
    for (const auto& [button, action] :
         {std::pair{m_ContinueButton.Get(), &FreeInventoryManager::Btn_Continue},
          std::pair{m_EquipButton.Get(), &FreeInventoryManager::Btn_EquipItem}})
        if (button)
            button->AddListener([self = engine::Ref<FreeInventoryManager>(this), action] {
                if (FreeInventoryManager* me = self.Get()) (me->*action)();
            });
    // The stored record is read at start-up already, so the first level shows the saved progress.
    Load();
}

void FreeInventoryManager::OnDestroy() {
    m_Subscriptions.clear();
}

void FreeInventoryManager::OnLevelLoaded(const std::any&) {
    // Load replaces the whole record, so progress that has not been through Save is lost here.
    Load();
}

void FreeInventoryManager::OnGameEnd(const std::any&) {
    engine::Ref<FreeInventoryManager> self(this);
    // The component may be destroyed during the delay, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Tweens::DelayedCall(m_ShowAfterWin, [self] {
        if (FreeInventoryManager* me = self.Get()) me->ShowPanelAndIncrement();
    });
}

void FreeInventoryManager::Load() {
    const Vexlo::Tech::DBManager* db = Sdk() ? Sdk()->GetManager<Vexlo::Tech::DBManager>() : nullptr;
    m_Payload = db ? db->GetPayload(KEY, DefaultPayload()) : DefaultPayload();
    const int n = static_cast<int>(m_FreeInventoryUnlockDatas.size());
    // A finished record is exempt because its index is no longer used. With three entries a saved
    // index of 5 restarts the whole record, progress included.
    if (!m_Payload.NoMoreFreeStuff && (m_Payload.CurrentIndex < 0 || m_Payload.CurrentIndex >= n)) {
        engine::Log::Warn("FreeInventoryManager: saved entry ", m_Payload.CurrentIndex, " is outside 0..", n - 1,
                          "; starting again");
        m_Payload = DefaultPayload();
    }
    // FinishStep makes queued indexes current without checking them, so those the list does not
    // have are dropped here: with three entries, a queue of 2, 4 becomes 2.
    std::erase_if(m_Payload.AvailableIndexes, [n](int i) { return i < 0 || i >= n; });
    m_Payload.CurrentProgress = std::max(m_Payload.CurrentProgress, 0.f);
    Setup();
}

void FreeInventoryManager::Setup() {
    HidePanel();
    // Set before the early return, so that a finished record leaves the item null and not pointing
    // at an earlier one.
    m_CurrentItem = NextItem();
    if (m_Payload.NoMoreFreeStuff) return;
    for (const auto& image : m_ProgressImages)
        if (engine::UIImage* i = image.Get(); i && m_CurrentItem) i->SetSpritePath(m_CurrentItem->Icon);
    UpdateDisplay();
    ShowFreeObject(m_EquipButton, false);
    ShowFreeObject(m_ContinueButton, false);
    ShowFreeObject(m_UnlockFX.Get(), false);
}

// Returns the item of the entry at CurrentIndex, so the index has to be moved before the call. The
// result is null when everything is given out, without a controller, or for a key the catalogue
// lacks; callers check for it.
InventoryItem* FreeInventoryManager::NextItem() const {
    if (m_Payload.NoMoreFreeStuff) return nullptr;
    const UnlockData& entry = m_FreeInventoryUnlockDatas[static_cast<size_t>(m_Payload.CurrentIndex)];
    InventoryController* inventory = m_InventoryController.Get();
    InventoryItem* item = inventory ? inventory->GetInventoryItemForId(entry.ItemKey) : nullptr;
    if (!item) engine::Log::Warn("FreeInventoryManager: free item '", entry.ItemKey, "' is not in the catalogue");
    return item;
}

int FreeInventoryManager::ShownPercent() const {
    if (m_Payload.NoMoreFreeStuff) return 100;
    // At least 1, so an entry with 0 steps does not divide by zero.
    const int steps = std::max(m_FreeInventoryUnlockDatas[static_cast<size_t>(m_Payload.CurrentIndex)].UnlockSteps, 1);
    // 2 of 5 steps show 40. The cast cuts the fraction, so the small addition saves a quotient
    // just under a whole percent: 59.9999 shows as 60, not 59. Progress past the last step stays
    // at 100.
    return static_cast<int>(std::min(m_Payload.CurrentProgress / static_cast<float>(steps), 1.f) * 100.f + 1e-3f);
}

void FreeInventoryManager::UpdateDisplay() {
    if (m_Payload.NoMoreFreeStuff) return;
    const int steps = std::max(m_FreeInventoryUnlockDatas[static_cast<size_t>(m_Payload.CurrentIndex)].UnlockSteps, 1);
    // The bar takes the uncut fraction and so moves smoothly, while the text changes by whole
    // percents.
    const float p = std::min(m_Payload.CurrentProgress / static_cast<float>(steps), 1.f);
    for (const auto& image : m_ProgressImages)
        if (engine::UIImage* i = image.Get()) i->SetFillAmount(p);
    if (engine::Text* text = m_ProgressTM.Get()) text->SetText(std::to_string(ShownPercent()) + "%");
}

int FreeInventoryManager::CurrentLevelNumber() const {
    const GameLevelManager* levels = Sdk() ? Sdk()->GetManager<GameLevelManager>() : nullptr;
    // Without a level manager the answer is 1, which differs from LEVEL_WITHOUT_PROGRESS, so the
    // step still counts.
    return levels ? levels->CurrentLevelNumber() : 1;
}

void FreeInventoryManager::ShowPanelAndIncrement() {
    // Nothing is added or saved on this path; the panel is only closed.
    if (CurrentLevelNumber() == LEVEL_WITHOUT_PROGRESS || m_Payload.NoMoreFreeStuff) {
        Btn_Continue();
        return;
    }
    if (engine::Text* text = m_ProgressTM.Get()) text->gameObject()->SetActive(true);
    ShowPanel();
    engine::Ref<FreeInventoryManager> self(this);
    const float target = m_Payload.CurrentProgress + 1.f;
    // Stops an earlier step that is still running, so two tweens do not write the same progress.
    engine::Tweens::Kill(FREE_PROGRESS_TWEEN_ID);
    // The tween drives the record's own progress, which therefore holds fractions until FinishStep
    // rounds it. From 2 to 3 of 5 steps the bar runs from 40 to 60 percent.
    engine::Tweens::To(
        [self] { return self.Get() ? self.Get()->m_Payload.CurrentProgress : 0.f; },
        [self](float v) {
            if (FreeInventoryManager* me = self.Get()) {
                me->m_Payload.CurrentProgress = v;
                me->UpdateDisplay();
            }
        },
        target, 0.5f)
        .SetDelay(0.3f)
        .SetId(FREE_PROGRESS_TWEEN_ID)
        .OnComplete([self] {
            if (FreeInventoryManager* me = self.Get()) me->FinishStep();
        });
}

void FreeInventoryManager::FinishStep() {
    const UnlockData& entry = m_FreeInventoryUnlockDatas[static_cast<size_t>(m_Payload.CurrentIndex)];
    // Makes the tween's end value whole again; a result slightly under 5 would otherwise fail the
    // comparison with 5 steps and withhold the item.
    m_Payload.CurrentProgress = std::round(m_Payload.CurrentProgress);
    engine::EventLog& log = engine::Runtime::Get().events();
    // Logged before the reset below, so the last step is recorded as 100 percent and not 0.
    log.Write("inventory").Str("op", "free progress").Str("item", entry.ItemKey).Int("percent", ShownPercent());
    // With 5 steps, the first four only save and offer Continue; the fifth resets the progress and
    // moves to the next entry.
    if (m_Payload.CurrentProgress >= static_cast<float>(entry.UnlockSteps)) {
        m_Payload.CurrentProgress = 0.f;
        if (m_Payload.AvailableIndexes.empty()) {
            // The queue is empty, so this was the last entry. CurrentIndex stays on it, but the
            // flag keeps it from being read again.
            m_Payload.NoMoreFreeStuff = true;
        } else {
            // The front of the queue becomes current and leaves it: a queue of 1, 2 gives index 1
            // and keeps 2.
            m_Payload.CurrentIndex = m_Payload.AvailableIndexes.front();
            m_Payload.AvailableIndexes.erase(m_Payload.AvailableIndexes.begin());
        }
        // The step is in the save before the item is: a second run never gives it twice.
        Save();
        // m_CurrentItem still points at the item just earned although the index has moved on, so
        // this has to come before NextItem replaces it.
        if (InventoryController* inventory = m_InventoryController.Get(); inventory && m_CurrentItem)
            inventory->BuyAndEquipFreeItem(*m_CurrentItem);
        // The next step works on the next entry.
        m_CurrentItem = NextItem();
        // Hidden while Equip is offered; ShowPanelAndIncrement switches the text on again for the
        // next step.
        if (engine::Text* text = m_ProgressTM.Get()) text->gameObject()->SetActive(false);
        ShowFreeObject(m_ContinueButton, false);
        ShowFreeObject(m_EquipButton, true);
        ShowFreeObject(m_UnlockFX.Get(), true);
        if (auto* haptics = Sdk() ? Sdk()->GetManager<Vexlo::Tech::HapticManager>() : nullptr)
            haptics->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
        return;
    }
    ShowFreeObject(m_EquipButton, false);
    // Setup hid both buttons, so Continue appears only once the step has finished.
    ShowFreeObject(m_ContinueButton, true);
    Save();
}

void FreeInventoryManager::Save() {
    // Without a store nothing is kept, and the next Load starts from the default record.
    if (Vexlo::Tech::DBManager* db = Sdk() ? Sdk()->GetManager<Vexlo::Tech::DBManager>() : nullptr) {
        db->SetPayload(KEY, m_Payload);
        db->CommitDB();
    }
}

void FreeInventoryManager::ShowPanel() {
    ShowFreeObject(m_UIPanel.Get(), true);
}

void FreeInventoryManager::HidePanel() {
    ShowFreeObject(m_UIPanel.Get(), false);
}

// Also called by Btn_EquipItem, and by ShowPanelAndIncrement when there is no step to show, so it
// must work with no tween running and the panel already hidden.
void FreeInventoryManager::Btn_Continue() {
    // The panel sits on the success screen, whose Next goes on: Continue only closes it.
    engine::Tweens::Kill(FREE_PROGRESS_TWEEN_ID, true);
    HidePanel();
}

void FreeInventoryManager::Btn_EquipItem() {
    // FinishStep has already handed over and equipped the item before this button appears, so
    // closing the panel is all that is left.
    Btn_Continue();
}
