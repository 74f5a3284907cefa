/*
 * Toggles the direct children of its object as one panel. Awake collects and hides them, OnClick
 * flips them together with isSettingsOpen, and a finger-down listener held only while the
 * component is enabled goes through the same OnClick to close an open panel.
 */
#include "game/presentation/SettingsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"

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

void SettingsHandler::OnEnable() {
    engine::Runtime* runtime = engine::Runtime::Current();
    auto* input = runtime ? runtime->GetSubsystem<engine::InputSystem>() : nullptr;
    if (!input) return;
    m_FingerDown = input->Hold(input->OnFingerDown([this](const engine::Finger& finger) {
        // Touches that start over the GUI are left out: the settings button also calls OnClick, so
        // a single press could otherwise toggle the panel twice.
        if (isSettingsOpen && !finger.startedOverGui) OnClick();
    }));
}

void SettingsHandler::OnDisable() {
    m_FingerDown.Reset();
}

void SettingsHandler::OnClick() {
    // The children take the negation of the old flag, so the flag may flip only after the loop.
    for (const auto& child : childList)
        if (engine::GameObject* go = child.Get()) go->SetActive(!isSettingsOpen);
    isSettingsOpen = !isSettingsOpen;
}

}  // namespace Vexlo::Tech
