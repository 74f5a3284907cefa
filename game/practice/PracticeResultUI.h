#pragma once
// The goals line of the practice success screen: "GOALS 3 / 4", from the practice manager.
#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class Text;
}

class PracticeResultUI : public Vexlo::Tech::IUIObject {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;

    engine::Ref<engine::Text> m_GoalsText;
};
