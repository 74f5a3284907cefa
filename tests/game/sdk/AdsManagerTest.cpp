// Ads: with no provider a rewarded request resolves at once as not available; a connected
// provider's outcomes run the stored callbacks once each; interstitials are paced.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/sdk/AdsManager.h"

using namespace Vexlo::Tech;

namespace {

// Tests the ads manager against a fake provider that only records what it was asked to show.
// Nothing plays and no outcome arrives by itself, so a test plays the provider's part by calling
// the manager's On... methods after a request. Request counts its callbacks in rewards and closes.
// Pacing between interstitials is read against the pinned clock in whole seconds, whereas the
// delayed interstitial needs frames to run.
struct FakeAdProvider : IAdProvider {
    bool rewardedReady = true;
    bool interstitialReady = true;
    std::vector<std::string> shown;
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowRewardedAd(const std::string& placement) override { shown.push_back(placement); }
    void ShowInterstitialAd() override { shown.push_back("interstitial"); }
};

struct AdsManagerTest : ::testing::Test {
    void SetUp() override {
        // The pin has to come before Init, which starts the interstitial timer from this clock;
        // the later pins in the pacing test are offsets from this value.
        engine::Clock::Pin(1'000'000);
        rt.events().CaptureInMemory(true);
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->Init();
    }
    // The pinned time belongs to the static clock, not to the fixture, so it would stay frozen for
    // later tests if it were not lifted here.
    void TearDown() override { engine::Clock::Pin(std::nullopt); }
    void Request(const std::string& placement = "End_Level_Winnings") {
        ads->ShowRewardedAdIfAvailable([this] { ++rewards; }, [this] { ++closes; }, placement);
    }
    // The test keeps a share of the provider so that it can change its readiness and read its
    // record while the manager uses it.
    std::shared_ptr<FakeAdProvider> Connect() {
        auto provider = std::make_shared<FakeAdProvider>();
        ads->SetProvider(provider);
        return provider;
    }

    engine::Runtime rt;
    AdsManager* ads = nullptr;
    int rewards = 0;
    int closes = 0;
};

}  // namespace

TEST_F(AdsManagerTest, WithoutAVideoARewardedRequestResolvesBeforeItReturns) {
    // The order matters: the first pass needs a manager that has no provider yet, and Connect in
    // the second pass leaves one in place.
    for (bool connectedButNotReady : {false, true}) {
        SCOPED_TRACE(connectedButNotReady ? "provider without a video" : "no provider");
        rewards = closes = 0;
        std::shared_ptr<FakeAdProvider> provider;
        if (connectedButNotReady) {
            provider = Connect();
            provider->rewardedReady = false;
        }
        EXPECT_FALSE(ads->IsRewardedAdReady("End_Level_Winnings"));
        Request();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(ads->LastRewardedOutcome(), AdOutcome::NotAvailable);
        if (provider) {
            EXPECT_TRUE(provider->shown.empty());
        }
        // A stray report afterwards grants nothing and closes nothing twice.
        ads->OnRewardedVideoAdRewarded();
        ads->OnRewardedVideoAdClosed();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(rewards, 0);
    }
    // The t field is 0 although the clock is pinned at 1'000'000, so it does not follow that
    // clock.
    EXPECT_EQ(rt.events().captured().back(),
              R"({"t":0,"kind":"ad","format":"rewarded","placement":"End_Level_Winnings","outcome":"NotAvailable"})");
}

TEST_F(AdsManagerTest, ProviderOutcomesRunEachCallbackAtMostOnce) {
    using Report = void (AdsManager::*)();
    struct Case {
        const char* what;
        // Pointers to the manager's own report methods let each case spell out the order in which
        // the provider reports.
        std::vector<Report> reports;
        int rewards, closes;
        AdOutcome outcome;
    };
    // A reward that comes after the close still pays once and ends as Rewarded, and a late show
    // failure must not overwrite that outcome. The case that stays Pending is last, so no request
    // is still open when another case begins.
    const Case cases[] = {
        {"granted", {&AdsManager::OnRewardedVideoAdRewarded, &AdsManager::OnRewardedVideoAdClosed}, 1, 1,
         AdOutcome::Rewarded},
        {"reward reported after the close", {&AdsManager::OnRewardedVideoAdClosed, &AdsManager::OnRewardedVideoAdRewarded},
         1, 1, AdOutcome::Rewarded},
        {"skipped", {&AdsManager::OnRewardedVideoAdClosed}, 0, 1, AdOutcome::Skipped},
        {"failed to show", {&AdsManager::OnRewardedVideoAdShowFailed}, 0, 1, AdOutcome::Failed},
        {"duplicate reports",
         {&AdsManager::OnRewardedVideoAdRewarded, &AdsManager::OnRewardedVideoAdRewarded,
          &AdsManager::OnRewardedVideoAdClosed, &AdsManager::OnRewardedVideoAdClosed,
          &AdsManager::OnRewardedVideoAdShowFailed},
         1, 1, AdOutcome::Rewarded},
        {"interstitial outcomes do not touch it", {&AdsManager::OnInterstitialAdClosed}, 0, 0, AdOutcome::Pending},
    };
    auto provider = Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rewards = closes = 0;
        provider->shown.clear();
        Request("Shop");
        EXPECT_EQ(provider->shown, std::vector<std::string>{"Shop"});
        EXPECT_EQ(rewards + closes, 0);  // nothing before the provider reports
        for (Report r : c.reports) (ads->*r)();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(ads->LastRewardedOutcome(), c.outcome);
    }
}

TEST_F(AdsManagerTest, ANewRequestReplacesTheCallbacksOfTheOlderOne) {
    Connect();
    int firstRewards = 0, firstCloses = 0;
    // The older request has counters of its own, so their sum staying 0 shows that the reports
    // reach only the newer callbacks.
    ads->ShowRewardedAdIfAvailable([&] { ++firstRewards; }, [&] { ++firstCloses; }, "Shop");
    Request();
    ads->OnRewardedVideoAdRewarded();
    ads->OnRewardedVideoAdClosed();
    EXPECT_EQ(firstRewards + firstCloses, 0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);

    // A close callback that asks for the next video at once keeps working.
    ads->SetProvider(nullptr);
    int chained = 0;
    // Without a provider a request resolves inside its own call, so the inner request is made
    // while the outer close callback is still running. Reaching 1 shows that finishing the outer
    // request does not lose the inner one's callback. The empty reward callbacks are fine here, as
    // nothing is granted.
    ads->ShowRewardedAdIfAvailable({}, [&] { ads->ShowRewardedAdIfAvailable({}, [&] { ++chained; }, "Next"); }, "First");
    EXPECT_EQ(chained, 1);
}

TEST_F(AdsManagerTest, InterstitialsArePacedAndNeverWaitForAMissingProvider) {
    EXPECT_FALSE(ads->CanShowInterstitial());  // Init restarted the timer
    // The spacing after Init is 60 s and the limit is inclusive: 59 s is refused, 60 s is allowed.
    engine::Clock::Pin(1'000'059);
    EXPECT_FALSE(ads->CanShowInterstitial());
    engine::Clock::Pin(1'000'060);
    EXPECT_TRUE(ads->CanShowInterstitial());

    ads->ShowInterstitialAdIfAvailable([this] { ++closes; });
    EXPECT_EQ(closes, 1);  // no provider

    auto provider = Connect();
    // The request without a provider did not restart the timer, since this one is still shown in
    // the same pinned second.
    ads->ShowInterstitialAdIfAvailable([this] { ++closes; });
    EXPECT_EQ(provider->shown, std::vector<std::string>{"interstitial"});
    EXPECT_EQ(closes, 1);
    // With a provider the callback waits for this report, and the timestamp checked below is the
    // current pinned second.
    ads->OnInterstitialAdClosed();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(ads->LastInterstitialSecondsTimestamp(), 1'000'060);
    ads->ShowInterstitialAdIfAvailable([this] { ++closes; });  // too soon: closes at once
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(provider->shown.size(), 1u);

    // A rewarded video's end restarts the timer as well; the registered values set the pacing.
    engine::Clock::Pin(1'000'200);
    // The arguments are the strategy, the spacing in seconds and the minimum level. With the close
    // at 200 and a spacing of 30, 229 is too early and 230 is enough. Counted from the
    // interstitial at 060, 229 would already be allowed, so the refusal comes from the restart.
    ads->RegisterInterstitialABValue(Treatment::T2, 30, 5);
    Request();
    ads->OnRewardedVideoAdClosed();
    engine::Clock::Pin(1'000'229);
    EXPECT_FALSE(ads->CanShowInterstitial());
    engine::Clock::Pin(1'000'230);
    EXPECT_TRUE(ads->CanShowInterstitial());
    EXPECT_EQ(ads->InterstitialMinimumLevel(), 5);
    EXPECT_EQ(ads->InterstitialStrategy(), Treatment::T2);
}

TEST(AdsManagerFreshTest, BeforeInitAnInterstitialMayShowAndADelayedOneWaitsGameTime) {
    engine::Runtime rt;
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    EXPECT_EQ(ads->LastInterstitialSecondsTimestamp(), -1);
    // While the timestamp is still -1 there is no earlier time to space from, so showing is
    // allowed.
    EXPECT_TRUE(ads->CanShowInterstitial());
    int closes = 0;
    ads->ShowInterstitialWithDelay(0.5f, [&] { ++closes; });
    // 25 frames come to about 0.417 s, short of the 0.5 s delay; ten more reach about 0.583 s. No
    // provider is set, so the callback then runs without a report.
    for (int i = 0; i < 25; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(closes, 0);
    for (int i = 0; i < 10; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(closes, 1);
}
