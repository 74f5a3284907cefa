#pragma once
// The start panel: its button shows the game screen.
#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class Button;
}

namespace Vexlo::Tech {

class UIManager;

class GameStartPanelUI : public IUIObject {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    void HandleBtnClick();

private:
    engine::Ref<UIManager> m_UIManager;
    // The scene's button wired to HandleBtnClick (default: a Button on this object).
    engine::Ref<engine::Button> m_Button;
};

}  // namespace Vexlo::Tech
