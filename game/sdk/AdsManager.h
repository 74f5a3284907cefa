#pragma once
// The game's one way to rewarded videos and interstitials. It keeps the callbacks of the current
// request and runs them when the ad provider reports the outcome, and paces interstitials.
//
// With no provider connected (the shipped game), or one that has no video ready, a request
// resolves before ShowRewardedAdIfAvailable returns: the outcome is NotAvailable, the reward
// callback does not run and the close callback does. Callers show a video choice only while
// IsRewardedAdReady() is true, and must expect the close callback to run inside the call.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/Callback.h"
#include "game/framework/IVexloManager.h"
#include "game/sdk/IAdProvider.h"
#include "game/sdk/Treatment.h"

namespace Vexlo::Tech {

// How the current (or last) request ended: Rewarded (the reward was granted), Skipped (a rewarded
// video closed without it), Closed (an interstitial was watched), Failed (it did not show),
// NotAvailable (nothing could show one).
enum class AdOutcome { None, Pending, Rewarded, Skipped, Closed, Failed, NotAvailable };

class AdsManager : public engine::Component, public IVexloManager {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Init() override;

    // Connects an ad network (null disconnects). Outcomes reach this manager through the entry
    // points below.
    void SetProvider(std::shared_ptr<IAdProvider> provider) { m_Provider = std::move(provider); }
    IAdProvider* Provider() const { return m_Provider.get(); }

    bool IsRewardedAdReady(const std::string& placementId) const;
    // Replaces the callbacks of any earlier request with these. `reward` runs at most once, when
    // the provider grants the reward; `close` at most once, when the video closes, fails to show
    // or is not available.
    void ShowRewardedAdIfAvailable(Callback<> reward, Callback<> close, const std::string& placementName);
    // Shows an interstitial when pacing allows and one is ready; otherwise runs `close` at once.
    void ShowInterstitialAdIfAvailable(Callback<> close);
    // The same after `time` seconds of game time.
    void ShowInterstitialWithDelay(float time, Callback<> close);
    // True when no ad has ended yet or m_InterstitialMinimumInterval seconds passed since one did.
    bool CanShowInterstitial() const;
    void RegisterInterstitialABValue(Treatment treatment, int coolDownInterval, int minLevel);

    int InterstitialMinimumLevel() const { return m_InterstitialMinimumLevel; }
    int InterstitialMinimumInterval() const { return m_InterstitialMinimumInterval; }
    int GetInterstitialTimer() const { return m_InterstitialMinimumInterval; }
    Treatment InterstitialStrategy() const { return m_InterstitialStrategy; }
    int64_t LastInterstitialSecondsTimestamp() const { return m_LastInterstitialSecondsTimestamp; }
    AdOutcome LastRewardedOutcome() const { return m_RewardedOutcome; }
    void DestroyBanner() {}

    // Outcome entry points, called by the provider's integration on the main thread. Each acts
    // only on a request of its own kind that is still waiting for that outcome.
    void OnRewardedVideoAdRewarded();
    void OnRewardedVideoAdClosed();
    void OnRewardedVideoAdShowFailed();
    void OnInterstitialAdClosed();
    void OnInterstitialAdShowFailed();
    void OnInitializationStartEvent();

private:
    enum class RequestKind { None, Rewarded, Interstitial };

    void RestartInterstitialTimer();
    // Runs the close callback once for the current request and records how it ended.
    void Close(AdOutcome outcome);
    void LogOutcome(const char* format, AdOutcome outcome) const;
    engine::Routine DelayedInterstitial(float time, Callback<> close);
    engine::Routine WaitOneFrame();

    int m_InterstitialMinimumLevel = 3;
    int m_InterstitialMinimumInterval = 60;
    int64_t m_LastInterstitialSecondsTimestamp = -1;
    Callback<> m_RewardCallback;
    Callback<> m_CloseCallback;
    Treatment m_InterstitialStrategy = Treatment::C;

    std::shared_ptr<IAdProvider> m_Provider;
    RequestKind m_Request = RequestKind::None;
    std::string m_Placement;
    bool m_RewardPending = false;
    bool m_ClosePending = false;
    AdOutcome m_RewardedOutcome = AdOutcome::None;
};

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::AdOutcome, None, Pending, Rewarded, Skipped, Closed, Failed, NotAvailable)
