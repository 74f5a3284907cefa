#pragma once
// A button that counts the level as won and reloads the active scene (skipping a level).
#include "engine/core/Component.h"

namespace Vexlo::Tech {

class HapticManager;
class ScreenManager;

class OnButtonClickIncrementLevel : public engine::Component {
public:
    void Awake() override;
    void OnClick();

private:
    engine::Ref<HapticManager> m_HapticManager;
    engine::Ref<ScreenManager> m_ScreenManager;
};

}  // namespace Vexlo::Tech
