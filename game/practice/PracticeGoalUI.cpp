/*
 * Shows a goal marker as met by activating its tick object; a marker without a tick ignores the
 * call.
 */
#include "game/practice/PracticeGoalUI.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(PracticeGoalUI)

void PracticeGoalUI::Fields(engine::FieldVisitor& f) {
    f("m_Tick", m_Tick);
}

void PracticeGoalUI::MarkComplete() {
    if (engine::GameObject* tick = m_Tick.Get()) tick->SetActive(true);
}
