#pragma once
// The in-game restart button: a light tap of haptics, then the level flow's ForceRestart().
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace Vexlo::Tech {
class HapticManager;
}

class OnButtonClickLoadFromCheckpoint : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::Ref<engine::Button> m_Button;
    uint64_t m_ClickListener = 0;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
};
