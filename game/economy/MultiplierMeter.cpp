/*
 * Runs a pointer back and forth over a row of multiplier zones and lets the player multiply the
 * coins of a level by watching a rewarded video. The end of a game leads, after a delay, to Show,
 * which starts Swing; Update turns the pointer's angle into activeZone on each frame. Either
 * button freezes the pointer through Stop, and m_Asked lets only the first press count.
 * Multiplying goes through the ad to Rewarded, which pays, and Closed, which hides the panel;
 * declining goes straight to Closed.
 */
#include "game/economy/MultiplierMeter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ILevelResult.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/sdk/AdsManager.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(MultiplierMeter)

void MultiplierMeter::Zone::Fields(engine::FieldVisitor& f) {
    f("multiplier", multiplier);
    f("text", text);
    f("angleToZone", angleToZone);
}

void MultiplierMeter::Fields(engine::FieldVisitor& f) {
    f("transform_Pointer", transform_Pointer);
    f("m_ForwardTime", m_ForwardTime);
    f("m_BackwardTime", m_BackwardTime);
    f("m_ForwardEase", m_ForwardEase);
    f("m_BackwardEase", m_BackwardEase);
    f("zones", zones);
    f("m_CoinValue", m_CoinValue);
    f("m_ActualCoinsValue", m_ActualCoinsValue);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_MultiplierButton", m_MultiplierButton);
    f("m_NoThanksButton", m_NoThanksButton);
    f("m_MultiplierLabel", m_MultiplierLabel);
    f("m_TakeLevelReward", m_TakeLevelReward);
    f("m_Panel", m_Panel);
    f("m_ShowAfterWin", m_ShowAfterWin);
    f("m_FromLevel", m_FromLevel);
    f("m_HideAfterClose", m_HideAfterClose);
    f("m_RewardedBurst", m_RewardedBurst, 0, 1000000);
    f("m_DeclinedBurst", m_DeclinedBurst, 0, 1000000);
}

namespace {
// Null without an SDK; Show then treats it as no video and CollectMultiplier closes the meter.
Vexlo::Tech::AdsManager* MeterAds() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    return sdk ? sdk->GetManager<Vexlo::Tech::AdsManager>() : nullptr;
}
}  // namespace

void MultiplierMeter::Awake() {
    engine::Ref<MultiplierMeter> self(this);
    if (engine::Button* multiply = m_MultiplierButton.Get())
        multiply->AddListener([self] {
            if (MultiplierMeter* me = self.Get()) me->CollectMultiplier();
        });
    if (engine::Button* no = m_NoThanksButton.Get())
        no->AddListener([self] {
            if (MultiplierMeter* me = self.Get()) me->Decline();
        });
}

void MultiplierMeter::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    auto* bus = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr;
    // The check keeps a second enable from subscribing twice; OnDisable drops the subscription
    // again.
    if (bus && !m_GameEnd.Active())
        m_GameEnd = bus->Listen(Bindings::Events::OnGameEnd, {this, &MultiplierMeter::OnGameEnd});
}

void MultiplierMeter::OnGameEnd(const std::any&) {
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    const ILevelResult* level = root ? root->GetManagerAs<ILevelResult>() : nullptr;
    // With m_FromLevel at 5, levels 1 to 4 end without the meter.
    if (!level || level->CurrentLevelNumber() < m_FromLevel) return;
    // The component may be gone when the delay runs out, so the call holds a Ref and not `this`.
    engine::Ref<MultiplierMeter> self(this);
    engine::Tweens::DelayedCall(m_ShowAfterWin, [self] {
        if (MultiplierMeter* me = self.Get()) me->Show();
    });
}

// A meter without a panel of its own counts as shown at all times.
bool MultiplierMeter::isShown() const {
    const engine::GameObject* panel = m_Panel.Get();
    return panel ? panel->activeSelf() : true;
}

void MultiplierMeter::Show() {
    if (engine::GameObject* panel = m_Panel.Get()) panel->SetActive(true);
    // With this off, coinsEarnedInLevel keeps the value it already had.
    if (m_TakeLevelReward)
        if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
            if (const ILevelResult* level = root->GetManagerAs<ILevelResult>())
                coinsEarnedInLevel = level->TotalReward();
    if (engine::Text* plain = m_ActualCoinsValue.Get()) plain->SetText(std::to_string(coinsEarnedInLevel));
    // Without a video to be had the multiply choice says so and cannot be pressed.
    const Vexlo::Tech::AdsManager* ads = MeterAds();
    const bool video = ads && ads->IsRewardedAdReady(PLACEMENT);
    if (engine::Button* multiply = m_MultiplierButton.Get()) multiply->SetInteractable(video && !m_Stop);
    if (engine::Text* label = m_MultiplierLabel.Get()) label->SetText(video ? "\u25b6 MULTIPLY" : "NO VIDEO");
    engine::Runtime::Get().events().Write("meter").Int("coins", coinsEarnedInLevel).Str("outcome", "shown");
    // Once an answer has been given, the texts above are still refreshed but the pointer stays
    // where it stopped.
    if (m_Stop) return;
    for (Zone& z : zones)
        if (engine::Text* t = z.text.Get()) t->SetText("X" + std::to_string(z.multiplier));
    Swing(true);
}

// One leg of the swing; its completion starts the opposite one, so it goes on until Stop. The ends
// lie 1 degree inside the half circle, giving 1 to 179 in Update's terms. An end at 0 would leave
// no margin: a rotation slightly above it wraps to nearly 360 there.
void MultiplierMeter::Swing(bool forward) {
    engine::Transform* pointer = transform_Pointer.Get();
    if (!pointer || m_Stop) return;
    engine::Ref<MultiplierMeter> self(this);
    pointerTween = engine::Tweens::LocalRotate(pointer, engine::Vec3(0.f, 0.f, forward ? -179.f : -1.f),
                                               forward ? m_ForwardTime : m_BackwardTime)
                       .SetEase(forward ? m_ForwardEase : m_BackwardEase)
                       .OnComplete([self, forward] {
                           if (MultiplierMeter* me = self.Get()) me->Swing(!forward);
                       });
}

// Each angleToZone is the upper edge of its zone, so the zones must be listed in rising order.
// With edges 45, 90 and 135, an angle of 60 or 90 gives zone 1. Only the first three edges are
// compared; an angle beyond them gives the last zone, and an empty list gives 0.
int MultiplierMeter::ZoneForAngle(float a) const {
    const int n = static_cast<int>(zones.size());
    for (int i = 0; i < std::min(n, 3); ++i)
        if (static_cast<float>(zones[i].angleToZone) >= a) return i;
    return std::max(n - 1, 0);
}

void MultiplierMeter::Update() {
    engine::Transform* pointer = transform_Pointer.Get();
    if (!pointer || zones.empty()) return;
    float z = engine::QuatToEuler(pointer->localRotation()).z;  // 0 .. 360
    // The pointer turns towards negative z, which reads back as 360 downwards; this flips it to a
    // rising angle. A z of 300 becomes 60, and fmod brings the 360 that z = 0 would give back to
    // 0.
    const float a = std::fmod(360.f - z, 360.f);
    activeZone = ZoneForAngle(a);
    for (int i = 0; i < static_cast<int>(zones.size()); ++i)
        if (engine::Text* t = zones[i].text.Get())
            t->SetColor(i == activeZone ? engine::Vec4(0.f, 1.f, 0.f, 1.f) : engine::Vec4(1.f));
    if (engine::Text* value = m_CoinValue.Get()) {
        // Multiplied in 64 bits and capped for display: 5 times 500,000,000 would not fit an int.
        const long long v = static_cast<long long>(GetActiveMultipier()) * coinsEarnedInLevel;
        value->SetText(std::to_string(std::min<long long>(v, INT_MAX)));
    }
}

// With no zones the multiplier is 1, which leaves the coins unchanged. The clamp keeps the index
// valid if the list is shorter than when activeZone was set.
int MultiplierMeter::GetActiveMultipier() const {
    return zones.empty() ? 1 : zones[static_cast<size_t>(std::clamp(activeZone, 0, static_cast<int>(zones.size()) - 1))].multiplier;
}

void MultiplierMeter::Stop() {
    // Set before the tween is killed, so that Swing refuses to start another leg whatever the kill
    // sets off.
    m_Stop = true;
    pointerTween.Kill();
}

void MultiplierMeter::DisableButtons() {
    if (engine::Button* multiply = m_MultiplierButton.Get()) multiply->SetInteractable(false);
    if (engine::Button* no = m_NoThanksButton.Get()) no->SetInteractable(false);
}

void MultiplierMeter::CollectMultiplier() {
    // Shared with Decline: whichever button is pressed first decides, and later presses of either
    // are ignored.
    if (m_Asked) return;
    m_Asked = true;
    Stop();
    // Fixed now, because the reward arrives only after the video and has to match the zone at the
    // press.
    pickedMultiplier = GetActiveMultipier();
    engine::Runtime::Get().events().Write("meter").Int("zone", activeZone).Int("multiplier", pickedMultiplier).Str(
        "outcome", "asked");
    engine::Ref<MultiplierMeter> self(this);
    Vexlo::Tech::AdsManager* ads = MeterAds();
    if (!ads) {
        Closed();
        return;
    }
    // Closed picks its burst by m_WasUserRewarded, so the reward callback has to run before the
    // closing one for a watched video to skip the declined burst.
    ads->ShowRewardedAdIfAvailable(Vexlo::Tech::Callback<>(this,
                                                           [self] {
                                                               if (MultiplierMeter* me = self.Get()) me->Rewarded();
                                                           }),
                                   Vexlo::Tech::Callback<>(this,
                                                           [self] {
                                                               if (MultiplierMeter* me = self.Get()) me->Closed();
                                                           }),
                                   PLACEMENT);
}

void MultiplierMeter::Decline() {
    if (m_Asked) return;
    m_Asked = true;
    Stop();
    // Logged as multiplier 1 whatever zone the pointer stands in, since declining adds nothing.
    engine::Runtime::Get().events().Write("meter").Int("zone", activeZone).Int("multiplier", 1).Str("outcome",
                                                                                                     "declined");
    Closed();
}

void MultiplierMeter::Rewarded() {
    m_WasUserRewarded = true;
    // Only the part above the plain level coins is added here: X3 on 100 coins adds 200.
    const long long extra = static_cast<long long>(pickedMultiplier - 1) * coinsEarnedInLevel;
    engine::Runtime::Get().events().Write("meter").Int("zone", activeZone).Int("multiplier", pickedMultiplier).Str(
        "outcome", "rewarded").Int("coins", extra);
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    // The amount is held between 0 and INT_MAX before the cast, so a multiplier of 0 takes no
    // coins away and a huge product does not wrap.
    if (CurrencyManager* coins = sdk ? sdk->GetManager<CurrencyManager>() : nullptr)
        coins->IncrementCurrencyCountBy(Bindings::Currency::Coin, static_cast<int>(std::clamp<long long>(extra, 0, INT_MAX)));
    // The burst uses its own configured number, independent of the amount added above.
    if (CoinCollectEffect* burst = m_CoinCollectEffect.Get()) burst->PickCoins(m_RewardedBurst);
}

// The common end of all three ways out: declined, no ads manager, and the ad's closing callback.
void MultiplierMeter::Closed() {
    DisableButtons();
    Stop();
    if (!m_WasUserRewarded)
        if (CoinCollectEffect* burst = m_CoinCollectEffect.Get()) burst->PickCoins(m_DeclinedBurst);
    // The delayed call holds the panel itself, so hiding it does not depend on this component
    // still being there.
    engine::Ref<engine::GameObject> panel(m_Panel.Get());
    if (panel)
        engine::Tweens::DelayedCall(m_HideAfterClose, [panel] {
            if (engine::GameObject* p = panel.Get()) p->SetActive(false);
        });
}

// m_Stop is left as it is, so an unanswered meter can swing again, but only after another Show;
// enabling alone restores just the subscription.
void MultiplierMeter::OnDisable() {
    pointerTween.Kill();
    m_GameEnd.Reset();
}
