#pragma once
// The vibration switch of the settings panel. Child 0 of its object shows "on", child 1 "off".
#include "engine/core/Component.h"

namespace Vexlo::Tech {

class SettingsManager;

class HaptikController : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;

    // Flips the vibration switch, which saves it.
    void toggle();

    bool isVibrationOn = true;

private:
    void Show();

    engine::Ref<SettingsManager> m_SettingsManager;
};

}  // namespace Vexlo::Tech
