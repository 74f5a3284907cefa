#include "game/presentation/LevelNumberUI.h"

#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/framework/VexloSDK.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(LevelNumberUI)

void LevelNumberUI::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_LevelTM", m_LevelTM);
}

void LevelNumberUI::OnEnable() {
    engine::Text* label = m_LevelTM.Get();
    VexloSDK* sdk = VexloSDK::Existing();
    IGameController* controller = sdk ? sdk->Controller() : nullptr;
    // Before any level is built there is no number to show; the label keeps its text.
    if (label && controller) label->SetText(PREFIX + std::to_string(controller->ShownLevelNumber()));
}

}  // namespace Vexlo::Tech
