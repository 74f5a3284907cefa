#pragma once
// Start-up, first scene: starts the social SDK (an app activation once it is up; the game's time
// stops while the SDK covers it) and, at the first frame, the analytics SDK, which records into
// `<data-dir>/analytics.jsonl`. Survives scene loads.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/sdk/ISocialSDK.h"

namespace Vexlo::Tech {

class GameSDKInitialize : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    // Replaces the shipped social SDK; only before the object wakes (tests).
    void SetSocialSDK(std::unique_ptr<ISocialSDK> sdk) { m_SocialSDK = std::move(sdk); }

    // Size limit of the analytics file, bytes; the older events move to `analytics.jsonl.1`.
    int64_t m_AnalyticsFileCapBytes = 1 << 20;

private:
    void OnInitComplete(bool ok);
    static void OnHideGame(bool shown);

    std::unique_ptr<ISocialSDK> m_SocialSDK;
};

}  // namespace Vexlo::Tech
