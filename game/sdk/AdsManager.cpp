/*
 * Runs one ad request at a time between the game and an ad provider. A Show method records the
 * kind of request, its callbacks and what is still pending, then asks the provider; the On...
 * handlers report back and are ignored when they belong to the other kind. Close settles a request
 * and runs its close callback at most once. A shared timestamp, renewed by Init, rewards and ad
 * closes, spaces out the interstitials.
 */
#include "game/sdk/AdsManager.h"

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(AdsManager)

void AdsManager::Fields(engine::FieldVisitor& f) {
    f("m_InterstitialMinimumLevel", m_InterstitialMinimumLevel);
    f("m_InterstitialMinimumInterval", m_InterstitialMinimumInterval);
}

void AdsManager::Init() {
    RestartInterstitialTimer();
}

void AdsManager::RestartInterstitialTimer() {
    m_LastInterstitialSecondsTimestamp = engine::Clock::UtcNowSeconds();
}

bool AdsManager::IsRewardedAdReady(const std::string& placementId) const {
    return m_Provider && m_Provider->IsRewardedAdReady(placementId);
}

void AdsManager::ShowRewardedAdIfAvailable(Callback<> reward, Callback<> close, const std::string& placementName) {
    // The whole request state is set before the provider is called, because a provider may report
    // back from inside that call.
    m_RewardCallback = std::move(reward);
    m_CloseCallback = std::move(close);
    m_Request = RequestKind::Rewarded;
    m_Placement = placementName;
    m_RewardPending = true;
    m_ClosePending = true;
    if (!IsRewardedAdReady(placementName)) {
        // Nothing can show a video: waiting for an outcome would leave the caller stuck.
        m_RewardPending = false;
        Close(AdOutcome::NotAvailable);
        return;
    }
    m_RewardedOutcome = AdOutcome::Pending;
    LogOutcome("rewarded", AdOutcome::Pending);
    // m_Provider is not null here, since IsRewardedAdReady is false without one.
    m_Provider->ShowRewardedAd(placementName);
}

void AdsManager::ShowInterstitialAdIfAvailable(Callback<> close) {
    m_CloseCallback = {};
    m_Request = RequestKind::Interstitial;
    m_Placement.clear();
    m_RewardPending = false;
    m_ClosePending = true;
    if (!CanShowInterstitial() || !m_Provider || !m_Provider->IsInterstitialReady()) {
        // A refused interstitial calls its callback directly, without a log entry or a new
        // timestamp; clearing the flag keeps a stray provider event from closing it again.
        m_ClosePending = false;
        close();
        return;
    }
    m_CloseCallback = std::move(close);
    LogOutcome("interstitial", AdOutcome::Pending);
    m_Provider->ShowInterstitialAd();
}

void AdsManager::ShowInterstitialWithDelay(float time, Callback<> close) {
    StartCoroutine(DelayedInterstitial(time, std::move(close)));
}

engine::Routine AdsManager::DelayedInterstitial(float time, Callback<> close) {
    co_await engine::WaitForSeconds{time};
    // Interval and readiness are judged after the wait, not when the delay was requested.
    ShowInterstitialAdIfAvailable(std::move(close));
}

bool AdsManager::CanShowInterstitial() const {
    // -1 means that no timestamp has been taken, so nothing holds the ad back. Otherwise, with an
    // interval of 30 and a timestamp of 1000, the answer is false at 1029 and true from 1030.
    if (m_LastInterstitialSecondsTimestamp == -1) return true;
    return engine::Clock::UtcNowSeconds() - m_LastInterstitialSecondsTimestamp >= m_InterstitialMinimumInterval;
}

void AdsManager::RegisterInterstitialABValue(Treatment treatment, int coolDownInterval, int minLevel) {
    m_InterstitialStrategy = treatment;
    // Takes effect on the interval already running, since CanShowInterstitial reads it at each
    // check.
    m_InterstitialMinimumInterval = coolDownInterval;
    m_InterstitialMinimumLevel = minLevel;
}

void AdsManager::OnRewardedVideoAdRewarded() {
    if (m_Request != RequestKind::Rewarded || !m_RewardPending) return;
    RestartInterstitialTimer();
    // Cleared before the callback runs, so a second report of the same reward grants nothing.
    m_RewardPending = false;
    m_RewardedOutcome = AdOutcome::Rewarded;
    LogOutcome("rewarded", AdOutcome::Rewarded);
    // Some networks report the reward after the close; the reward still counts. A copy runs, so
    // a callback that starts the next request does not replace itself mid-call.
    const Callback<> reward = m_RewardCallback;
    reward();
}

void AdsManager::OnRewardedVideoAdClosed() {
    if (m_Request != RequestKind::Rewarded) return;
    RestartInterstitialTimer();
    // A reward still pending at this point makes the outcome Skipped. The flag is left set, so a
    // reward reported later is still granted and changes the outcome to Rewarded.
    Close(m_RewardPending ? AdOutcome::Skipped : AdOutcome::Rewarded);
}

void AdsManager::OnRewardedVideoAdShowFailed() {
    if (m_Request != RequestKind::Rewarded || !m_RewardPending) return;
    // Once showing has failed, a late reward report is ignored.
    m_RewardPending = false;
    Close(AdOutcome::Failed);
}

void AdsManager::OnInterstitialAdClosed() {
    if (m_Request != RequestKind::Interstitial) return;
    RestartInterstitialTimer();
    Close(AdOutcome::Closed);
}

void AdsManager::OnInterstitialAdShowFailed() {
    if (m_Request != RequestKind::Interstitial) return;
    // The timer is not restarted, as no ad was shown, so a failure does not delay the next
    // attempt.
    Close(AdOutcome::Failed);
}

void AdsManager::Close(AdOutcome outcome) {
    if (!m_ClosePending) return;
    // Cleared before the callback: the callback may start another request, which sets the flag
    // again, and clearing it afterwards would lose that request's close.
    m_ClosePending = false;
    const bool rewarded = m_Request == RequestKind::Rewarded;
    if (rewarded) m_RewardedOutcome = outcome;
    // A reward already granted was logged when it arrived.
    if (outcome != AdOutcome::Rewarded) LogOutcome(rewarded ? "rewarded" : "interstitial", outcome);
    const Callback<> close = m_CloseCallback;
    close();
}

void AdsManager::OnInitializationStartEvent() {
    StartCoroutine(WaitOneFrame());
}

engine::Routine AdsManager::WaitOneFrame() {
    co_await engine::NextFrame{};
}

// The placement comes from the current request, so m_Placement must be set before logging;
// interstitials log it empty.
void AdsManager::LogOutcome(const char* format, AdOutcome outcome) const {
    engine::Runtime::Get()
        .events()
        .Write("ad")
        .Str("format", format)
        .Str("placement", m_Placement)
        .Str("outcome", *engine::EnumName(outcome));
}

}  // namespace Vexlo::Tech
