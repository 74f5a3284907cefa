#pragma once
// A button that reloads the active scene (retry, next level). Clicks less than 2 s of game time
// after the last accepted one are ignored, so a double tap starts one switch.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Vexlo::Tech {

class HapticManager;
class ScreenManager;

class OnButtonClickLoadScene : public engine::Component {
public:
    static constexpr float CLICK_GUARD_SECONDS = 2.f;

    void Fields(engine::FieldVisitor& f) override;
    // Hears the clicks of m_Button (default: the Button on this object).
    void Awake() override;
    void OnClick();

private:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<HapticManager> m_HapticManager;
    engine::Ref<ScreenManager> m_ScreenManager;
    float m_ClickTime = 0.f;
};

}  // namespace Vexlo::Tech
