#pragma once
// The level number label: "Level 7", read from the current level's owner each time it shows.
#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class Text;
}

namespace Vexlo::Tech {

class LevelNumberUI : public IUIObject {
public:
    static constexpr const char* PREFIX = "Level ";

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;

private:
    engine::Ref<engine::Text> m_LevelTM;
};

}  // namespace Vexlo::Tech
