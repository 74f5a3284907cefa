/*
 * Writes a fresh cheer into the label each time the object is enabled. ShowMessage gets the level
 * number from the game controller and PickMessage turns it into text, either the fixed message or
 * a random entry of the list that the constructor fills and Fields exposes.
 */
#include "game/presentation/SuccessMessageUI.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/framework/VexloSDK.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SuccessMessageUI)

SuccessMessageUI::SuccessMessageUI()
    : m_Appreciations{"AWESOME!",   "YOU ROCK!", "INCREDIBLE!", "WOW!",
                      "ON A ROLL!", "SWEET!",    "CLEANED!",    "AMAZING!"} {}

void SuccessMessageUI::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_MessageTM", m_MessageTM);
    f("m_Appreciations", m_Appreciations);
}

std::string SuccessMessageUI::PickMessage(int levelNumber) const {
    // An empty list has nothing to pick from: the first levels' cheer stands in.
    if (levelNumber <= 2 || m_Appreciations.empty()) return FIRST_LEVELS_MESSAGE;
    // The upper bound has to be exclusive: with the eight built-in entries the call is Range(0, 8)
    // and the valid indices are 0 to 7.
    const int i = engine::Runtime::Get().random().Range(0, static_cast<int>(m_Appreciations.size()));
    return m_Appreciations[static_cast<size_t>(i)];
}

void SuccessMessageUI::OnEnable() {
    ShowMessage();
}

void SuccessMessageUI::ShowMessage() {
    engine::Text* label = m_MessageTM.Get();
    if (!label) return;
    VexloSDK* sdk = VexloSDK::Existing();
    IGameController* controller = sdk ? sdk->Controller() : nullptr;
    // Without an SDK or a controller the level counts as 1, which leads to the fixed first-levels
    // message.
    label->SetText(PickMessage(controller ? controller->CurrentLevelNumber() : 1));
}

}  // namespace Vexlo::Tech
