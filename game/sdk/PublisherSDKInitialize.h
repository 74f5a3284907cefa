#pragma once
// Start-up, first scene: starts the publishing SDK, settles the control-style experiment once per
// install (the first remote value received is kept in the preferences), then opens the game scene.
// The first scene stays at least m_TransitionTime seconds of real time, and at most one second
// after the SDK is ready; an SDK that never reports ready keeps the first scene open.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/sdk/IPublishingSDK.h"

namespace Vexlo::Tech {

class PublisherSDKInitialize : public engine::Component {
public:
    static constexpr const char* ControlStyle = "ControlStyle";
    static constexpr const char* OriginalControl = "0";
    static constexpr const char* NewControl = "1";
    // Preferences key of the settled experiment value.
    static constexpr const char* CONTROL_STYLE_PREFS_KEY = "PublisherSDKInitialize_ControlStyle";
    static constexpr int GAME_SCENE = 1;

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    // Replaces the shipped SDK; only before the object wakes (tests).
    void SetSDK(std::unique_ptr<IPublishingSDK> sdk) { m_SDK = std::move(sdk); }
    const std::string& ResolvedControlStyle() const { return m_ControlStyle; }

    float m_TransitionTime = 1.f;

private:
    void OnSDKReady();
    engine::Routine OpenGameScene();

    std::unique_ptr<IPublishingSDK> m_SDK;
    float m_EnterTime = 0.f;
    std::string m_ControlStyleFromPreferences;
    std::string m_ControlStyle = OriginalControl;
};

}  // namespace Vexlo::Tech
