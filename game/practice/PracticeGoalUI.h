#pragma once
// One goal marker of the practice overlay; its tick shows once the goal is met.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PracticeGoalUI : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void MarkComplete();

    engine::Ref<engine::GameObject> m_Tick;
};
