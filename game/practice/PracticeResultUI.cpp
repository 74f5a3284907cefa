/*
 * Fills the goals line each time the screen is enabled, from the practice manager's counts at that
 * moment. The text is not refreshed while the screen stays open.
 */
#include "game/practice/PracticeResultUI.h"

#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/framework/BaseGameManager.h"
#include "game/practice/BonusLevelManager.h"

ENGINE_COMPONENT(PracticeResultUI)

void PracticeResultUI::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_GoalsText", m_GoalsText);
}

void PracticeResultUI::OnEnable() {
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    const BonusLevelManager* practice = root ? root->GetManager<BonusLevelManager>() : nullptr;
    engine::Text* label = m_GoalsText.Get();
    // With no manager or no label there is nothing to write, and the label keeps its text.
    if (!practice || !label) return;
    label->SetText("GOALS " + std::to_string(practice->m_GoalsCompleted) + " / " +
                   std::to_string(practice->NumberOfGoalsToComplete()));
}
