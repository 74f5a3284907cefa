#pragma once
// Opens and closes the settings panel: the children of its object, hidden at creation.
#include <vector>

#include "engine/core/Component.h"

namespace Vexlo::Tech {

class SettingsHandler : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Opens the panel when closed, closes it when open.
    void OnClick();

    bool isSettingsOpen = false;
    std::vector<engine::Ref<engine::GameObject>> childList;
};

}  // namespace Vexlo::Tech
