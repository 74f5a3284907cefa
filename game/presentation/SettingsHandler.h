#pragma once
// Opens and closes the settings panel: the children of its object, hidden at creation.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Vexlo::Tech {

class SettingsHandler : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    // While enabled, a finger that goes down away from the UI closes an open panel.
    void OnEnable() override;
    void OnDisable() override;

    // Opens the panel when closed, closes it when open.
    void OnClick();

    bool isSettingsOpen = false;
    std::vector<engine::Ref<engine::GameObject>> childList;

private:
    engine::Subscription m_FingerDown;
};

}  // namespace Vexlo::Tech
