#include "game/presentation/SettingsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SettingsHandler)

void SettingsHandler::Fields(engine::FieldVisitor& f) {
    f("isSettingsOpen", isSettingsOpen);
}

void SettingsHandler::Awake() {
    childList.clear();
    for (const auto& child : gameObject()->children()) {
        child->SetActive(false);
        childList.emplace_back(child.get());
    }
}

void SettingsHandler::OnClick() {
    for (const auto& child : childList)
        if (engine::GameObject* go = child.Get()) go->SetActive(!isSettingsOpen);
    isSettingsOpen = !isSettingsOpen;
}

}  // namespace Vexlo::Tech
