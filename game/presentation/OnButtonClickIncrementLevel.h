#pragma once
// A button that counts the level as won and reloads the active scene (skipping a level).
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Vexlo::Tech {

class HapticManager;
class ScreenManager;

class OnButtonClickIncrementLevel : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    // Hears the clicks of m_Button (default: the Button on this object).
    void Awake() override;
    void OnClick();

private:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<HapticManager> m_HapticManager;
    engine::Ref<ScreenManager> m_ScreenManager;
};

}  // namespace Vexlo::Tech
