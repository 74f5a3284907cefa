#pragma once
// An ad network as the ads manager sees it. A provider shows a video when asked and reports the
// outcome later, on the main thread, through AdsManager's outcome entry points
// (OnRewardedVideoAdRewarded, OnRewardedVideoAdClosed, OnRewardedVideoAdShowFailed,
// OnInterstitialAdClosed, OnInterstitialAdShowFailed). The game ships with none connected.
#include <string>

namespace Vexlo::Tech {

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    // Whether a rewarded video for this placement can be shown right now.
    virtual bool IsRewardedAdReady(const std::string& placementName) const = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Starts showing; the outcome arrives through the ads manager's entry points.
    virtual void ShowRewardedAd(const std::string& placementName) = 0;
    virtual void ShowInterstitialAd() = 0;
};

}  // namespace Vexlo::Tech
