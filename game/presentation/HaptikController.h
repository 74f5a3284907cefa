#pragma once
// The vibration switch of the settings panel. Child 0 of its object shows "on", child 1 "off".
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Vexlo::Tech {

class SettingsManager;

class HaptikController : public engine::Component, public engine::PointerHandler {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    // A click (down and up on the switch) flips it.
    void OnPointerClick(const engine::Finger&) override { toggle(); }

    // Flips the vibration switch, which saves it.
    void toggle();

    bool isVibrationOn = true;

private:
    void Show();

    engine::Ref<SettingsManager> m_SettingsManager;
};

}  // namespace Vexlo::Tech
