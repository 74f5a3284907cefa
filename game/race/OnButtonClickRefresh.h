#pragma once
// The in-game refresh button: a light tap of haptics, then the level flow's ForceRefresh() (the
// ball goes back to its last checkpoint while a life is left).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace Vexlo::Tech {
class HapticManager;
}

class OnButtonClickRefresh : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    // Hears the clicks of m_Button (default: the Button on this object).
    void Awake() override;
    void OnClick();

private:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
};
