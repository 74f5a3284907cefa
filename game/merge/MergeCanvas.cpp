/*
 * Turns calls about the state of the merge board into changes on the widgets, and turns widget
 * clicks into notifications. Awake binds the buttons once; InitProgressBar builds the row of slots
 * that the other progress methods address by index. A reward runs from ShowReward, which stores
 * the amount, through the claim button to OnRewardClaimed, which pays it and frees the screen once
 * the popup has gone. Widget references may be empty, so each is tested before use and a missing
 * one usually just skips its part of the view.
 */
#include "game/merge/MergeCanvas.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/PurchaseMessageUI.h"
#include "game/merge/MergeChestCounter.h"
#include "game/merge/MergeCoinCollect.h"
#include "game/merge/MergeHelperHand.h"
#include "game/merge/MergeProgressVisual.h"
#include "game/merge/MergeTimerUI.h"
#include "game/merge/StatsScreen.h"
#include "game/merge/TrashArea.h"

ENGINE_COMPONENT(MergeCanvas)

void MergeCanvas::Fields(engine::FieldVisitor& f) {
    f("m_VisualProgressTemplate", m_VisualProgressTemplate);
    f("m_MergeTimerUI", m_MergeTimerUI);
    f("m_MainCanvasElementsParent", m_MainCanvasElementsParent);
    f("m_TrashArea", m_TrashArea);
    f("m_MergeHelperHand", m_MergeHelperHand);
    f("m_MergeChestCounter", m_MergeChestCounter);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_MergeCoinCollect", m_MergeCoinCollect);
    f("m_StatScreen", m_StatScreen);
    f("m_BuyButton", m_BuyButton);
    f("m_PlayButton", m_PlayButton);
    f("m_ProgressParent", m_ProgressParent);
    f("m_BuyPriceText", m_BuyPriceText);
    f("m_BuyPressPoint", m_BuyPressPoint);
    f("m_PurchaseMessage", m_PurchaseMessage);
}

void MergeCanvas::Awake() {
    // Binding twice would add a second set of listeners, and one press of Buy would then raise
    // OnBuyClicked twice.
    if (m_bound) return;
    m_bound = true;
    // The listeners hold a Ref instead of a raw this, and look it up on each call, so a click that
    // arrives after the canvas is gone does nothing.
    engine::Ref<MergeCanvas> self(this);
    if (engine::Button* buy = m_BuyButton.Get()) {
        buy->AddListener([self] {
            if (MergeCanvas* c = self.Get()) c->BuyClicked();
        });
        // A refused press is reported apart from an accepted one, so the listener of OnBuyRefused
        // can react without a purchase being started.
        buy->AddRefusedListener([self] {
            if (MergeCanvas* c = self.Get()) c->OnBuyRefused.Invoke();
        });
    }
    if (engine::Button* play = m_PlayButton.Get())
        play->AddListener([self] {
            if (MergeCanvas* c = self.Get()) c->PlayClicked();
        });
    if (MergeCoinCollect* popup = m_MergeCoinCollect.Get())
        if (engine::Button* claim = popup->claimButton())
            claim->AddListener([self] {
                if (MergeCanvas* c = self.Get()) c->OnRewardClaimed();
            });
}

// ---- progress bar -----------------------------------------------------------------------------

MergeProgressVisual* MergeCanvas::MakeSlot(float size, const std::string& activated,
                                           const std::string& unactivated, const std::string& foreground) {
    // Builds one slot and appends it to the list, so call order decides the slot's index. Returns
    // null, with nothing appended, when there is no template or the template lacks the slot
    // component.
    const engine::Template* tpl = m_VisualProgressTemplate.Get();
    if (!tpl) return nullptr;
    engine::GameObject* parent = m_ProgressParent.Get();
    // Without a progress parent the slot hangs directly under the canvas.
    engine::GameObject* go = engine::Instantiate(*tpl, parent ? parent->transform() : transform());
    auto* slot = go->GetComponent<MergeProgressVisual>();
    if (!slot) {
        engine::Log::Error("MergeCanvas: the slot template ", tpl->file(), " has no MergeProgressVisual");
        // The instance is already in the scene at this point, so it has to be removed or it would
        // stay there with nothing tracking it.
        engine::Runtime::Get().DestroyImmediate(go);
        return nullptr;
    }
    slot->Init(size, activated, unactivated, foreground);
    m_MergeProgressVisuals.emplace_back(slot);
    return slot;
}

// Gives null both for an index past the end and for a slot whose object has gone, so callers need
// a single test.
MergeProgressVisual* MergeCanvas::Slot(size_t i) const {
    return i < m_MergeProgressVisuals.size() ? m_MergeProgressVisuals[i].Get() : nullptr;
}

// Rebuilds the bar from nothing: a lit icon of the current stage, progressSize small steps, then
// an unlit icon of the next stage. A progressSize of 3 gives five slots, with the steps at 1 to 3
// and the next stage at 4. Calling it again replaces the earlier bar.
void MergeCanvas::InitProgressBar(const MergeVisualPOJO& v) {
    for (const auto& s : m_MergeProgressVisuals)
        if (MergeProgressVisual* slot = s.Get()) engine::Runtime::Get().DestroyImmediate(slot->gameObject());
    m_MergeProgressVisuals.clear();
    if (!m_VisualProgressTemplate) {
        engine::Log::Error("MergeCanvas '", name(), "': no m_VisualProgressTemplate, so no progress bar");
    } else {
        if (MergeProgressVisual* first =
                MakeSlot(v.majorImageSize, v.minorActivated, v.minorUnActivated, v.currentProgressSprite)) {
            first->SetMajorImageSize(v.majorImageForegroundSize);
            // The two large icons are shifted by the same offset in opposite directions: an offset
            // of 10 puts the first at -10 and the last at 10.
            first->SetXPos(-v.majorImageOffset);
            first->ShowActive();
        }
        for (int i = 0; i < v.progressSize; ++i)
            if (MergeProgressVisual* step =
                    MakeSlot(v.minorImageSize, v.minorActivated, v.minorUnActivated, {}))
                step->ShowInactive();
        if (MergeProgressVisual* last =
                MakeSlot(v.majorImageSize, v.minorActivated, v.minorUnActivated, v.nextProgressSprite)) {
            last->SetMajorImageSize(v.majorImageForegroundSize);
            last->SetXPos(v.majorImageOffset);
            last->ShowInactive();
        }
    }
    // Runs even when the bar could not be built, since the chest counter does not depend on the
    // slot template.
    if (MergeChestCounter* counter = m_MergeChestCounter.Get()) counter->Init();
}

// Only lights slots, so a smaller amt than before leaves the extra ones lit until ResetProgress.
// With five slots, amt 2 lights 1 and 2, while amt 9 stops after 3.
void MergeCanvas::SetProgressAmt(int amt) {
    // Slot 0 is the current stage's icon; the last slot is never lit by a step.
    const size_t last = m_MergeProgressVisuals.empty() ? 0 : m_MergeProgressVisuals.size() - 1;
    // The index is cast to int so that a negative amt ends the loop at once; compared as unsigned,
    // -1 would become a huge limit.
    for (size_t i = 1; static_cast<int>(i) <= amt && i < last; ++i)
        if (MergeProgressVisual* slot = Slot(i)) slot->ShowActive();
}

void MergeCanvas::SetMaxProgress() {
    // Unlike SetProgressAmt, this includes the last slot, so the next stage's icon lights up too.
    for (size_t i = 1; i < m_MergeProgressVisuals.size(); ++i)
        if (MergeProgressVisual* slot = Slot(i)) slot->ShowActive();
}

void MergeCanvas::SetUpNextProgress(const std::string& sprite) {
    MergeProgressVisual* first = Slot(0);
    MergeProgressVisual* last =
        m_MergeProgressVisuals.empty() ? nullptr : m_MergeProgressVisuals.back().Get();
    // The first slot must take the last one's image before that is overwritten. With icons A and B
    // and a new sprite C, the bar ends as B and C; in the other order it would show C twice.
    if (first && last) first->SetForegroundImage(last->GetForegroundImage());
    if (last) last->SetForegroundImage(sprite);
    ResetProgress();
}

void MergeCanvas::ResetProgress() {
    for (size_t i = 1; i < m_MergeProgressVisuals.size(); ++i)
        if (MergeProgressVisual* slot = Slot(i)) slot->ShowInactive();
}

// ---- stats, buttons, chests -------------------------------------------------------------------

void MergeCanvas::InitStatsScreen(const std::vector<MergeStatEnum>& statNames) {
    if (StatsScreen* stats = m_StatScreen.Get()) stats->Init(statNames);
}

void MergeCanvas::SetUpStats(const MergeStats& stats, int level, bool onMerge) {
    if (StatsScreen* screen = m_StatScreen.Get()) screen->SetUpStats(stats, level, onMerge);
}

void MergeCanvas::SetBuyButtonCost(int amt) {
    if (engine::Text* label = m_BuyPriceText.Get()) label->SetText(std::to_string(amt));
}

void MergeCanvas::EnableBuyButton() {
    if (engine::Button* buy = m_BuyButton.Get()) buy->SetInteractable(true);
}

void MergeCanvas::DisableBuyButton() {
    if (engine::Button* buy = m_BuyButton.Get()) buy->SetInteractable(false);
}

void MergeCanvas::SetChestCount(int amt) {
    MergeChestCounter* counter = m_MergeChestCounter.Get();
    if (!counter) return;
    counter->SetChestAmount(amt);
    // A count of zero still updates the text but does not bring the counter in; one already
    // showing leaves when its own wait ends.
    if (amt > 0) counter->Show();
}

// Each call creates a separate label and keeps no reference to it, so the caller has to look after
// the result. A template without the label component is logged, its instance destroyed, and null
// returned.
MergeTimerUI* MergeCanvas::SetupNewMergeTimer() {
    const engine::Template* tpl = m_MergeTimerUI.Get();
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tpl);
    auto* label = go->GetComponent<MergeTimerUI>();
    if (!label) {
        engine::Log::Error("MergeCanvas: the countdown template ", tpl->file(), " has no MergeTimerUI");
        engine::Runtime::Get().DestroyImmediate(go);
    }
    return label;
}

engine::Vec3 MergeCanvas::GetChestSpawnPosition(float distanceFromCamera) {
    const MergeChestCounter* counter = m_MergeChestCounter.Get();
    // Without a counter the result is the world origin, which a caller cannot tell from a real
    // position.
    return counter ? counter->GetWorldSpacePosition(distanceFromCamera) : engine::Vec3(0.f);
}

void MergeCanvas::ShowReward(int coinAmt, int coinSpawnAmt) {
    // Stored before the popup is looked up, because OnRewardClaimed later pays this stored amount
    // and not the number shown in the text.
    m_CoinRecieveAmt = coinAmt;
    m_CoinSpawnAmt = coinSpawnAmt;
    if (MergeCoinCollect* popup = m_MergeCoinCollect.Get()) {
        popup->SetCoinCollectAmt(coinAmt);
        popup->Show();
        LogScreen("ChestReward", true);
    }
}

// Pays the stored reward first, then hides the popup. OnCanvasScreenFreed fires only when the
// popup reports that it has finished, or at once when there is no popup, so whoever waits for the
// screen is released either way.
void MergeCanvas::OnRewardClaimed() {
    engine::Runtime::Get().events().Write("merge").Str("op", "reward_claimed").Int("coins", m_CoinRecieveAmt);
    // The burst credits the reward as its coins land in the counter.
    if (CoinCollectEffect* burst = m_CoinCollectEffect.Get()) {
        burst->PickCoins(m_CoinRecieveAmt);
    } else {
        engine::Log::Error("MergeCanvas '", name(), "': no m_CoinCollectEffect, so the chest reward of ",
                           m_CoinRecieveAmt, " coins is not paid");
    }
    // The popup calls back after a delay and a transition, by which time the canvas may be gone;
    // the Ref covers that gap.
    engine::Ref<MergeCanvas> self(this);
    if (MergeCoinCollect* popup = m_MergeCoinCollect.Get()) {
        popup->Hide([self] {
            if (MergeCanvas* c = self.Get()) {
                LogScreen("ChestReward", false);
                c->OnCanvasScreenFreed.Invoke();
            }
        });
    } else {
        OnCanvasScreenFreed.Invoke();
    }
}

// ---- the hand ---------------------------------------------------------------------------------

void MergeCanvas::TweenMergeObjects(const MergeArea::HelperObjectData& data) {
    if (MergeHelperHand* hand = m_MergeHelperHand.Get())
        hand->TweenBetweenTwoPoints(engine::Vec2(data.PositionOne), engine::Vec2(data.PositionTwo));
}

void MergeCanvas::TweenClickOnBuyButton() {
    MergeHelperHand* hand = m_MergeHelperHand.Get();
    engine::Button* buy = m_BuyButton.Get();
    // The button is required even when a press point is set: with no Buy button there is nothing
    // for the hand to show.
    if (!hand || !buy) return;
    if (const engine::RectTransform* point = m_BuyPressPoint.Get())
        hand->TweenPressOnPoint(point->position());
    else if (auto* rect = buy->GetComponent<engine::RectTransform>())
        hand->TweenPressOnPoint(rect->position());
}

void MergeCanvas::TweenClickOnPlayButton() {
    MergeHelperHand* hand = m_MergeHelperHand.Get();
    engine::Button* play = m_PlayButton.Get();
    if (!hand || !play) return;
    if (auto* rect = play->GetComponent<engine::RectTransform>()) hand->TweenPressOnPoint(rect->position());
}

void MergeCanvas::HighlightSellArea() {
    if (TrashArea* trash = m_TrashArea.Get()) trash->OpenTrash();
}

void MergeCanvas::UnHighlightSellArea() {
    if (TrashArea* trash = m_TrashArea.Get()) trash->CloseTrash();
}

// An empty optional means there is no trash area or it has no rectangle, which keeps that case
// distinct from a real point at zero.
std::optional<engine::Vec2> MergeCanvas::SellAreaScreenPoint() const {
    const TrashArea* trash = m_TrashArea.Get();
    const auto* rect = trash ? trash->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->ScreenRect().center();
}

void MergeCanvas::DisableMergeHelper() {
    if (MergeHelperHand* hand = m_MergeHelperHand.Get()) hand->StopTween();
}

// ---- showing ----------------------------------------------------------------------------------

bool MergeCanvas::isShown() const {
    const engine::GameObject* widgets = m_MainCanvasElementsParent.Get();
    return widgets && widgets->activeSelf();
}

void MergeCanvas::Enable() {
    // Only the widgets' parent is switched, so the canvas component can still take calls while its
    // widgets are hidden.
    if (engine::GameObject* widgets = m_MainCanvasElementsParent.Get()) widgets->SetActive(true);
    LogScreen("MergeCanvas", true);
}

void MergeCanvas::Disable() {
    if (engine::GameObject* widgets = m_MainCanvasElementsParent.Get()) widgets->SetActive(false);
    LogScreen("MergeCanvas", false);
}

void MergeCanvas::ShowPurchaseMessage(const std::string& message) {
    if (PurchaseMessageUI* line = m_PurchaseMessage.Get()) line->Show(message);
}

void MergeCanvas::BuyClicked() {
    OnBuyClicked.Invoke();
}

void MergeCanvas::PlayClicked() {
    OnPlayClicked.Invoke();
}

// Writes one event for each change of visibility; the canvas and the reward popup share it and
// differ by screenName.
void MergeCanvas::LogScreen(const char* screenName, bool shown) {
    engine::Runtime::Get().events().Write("screen").Str("name", screenName).Bool("shown", shown);
}

void MergeCanvas::OnDestroy() {
    // Stops the hand here so that its tween does not run on after the canvas that started it.
    DisableMergeHelper();
}
