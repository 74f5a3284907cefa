/*
 * Wires the panel's button in Awake so that a click asks UIManager for the game screen.
 * HandleBtnClick looks the manager up when it is first needed and keeps it for later clicks.
 */
#include "game/presentation/GameStartPanelUI.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ButtonPress.h"
#include "game/presentation/UIManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(GameStartPanelUI)

void GameStartPanelUI::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_UIManager", m_UIManager);
    f("m_Button", m_Button);
}

void GameStartPanelUI::Awake() {
    ButtonPress::Listen(*this, m_Button, [this] { HandleBtnClick(); });
}

void GameStartPanelUI::HandleBtnClick() {
    // A manager already set is kept; if none can be found, the click does nothing.
    if (!m_UIManager)
        if (VexloSDK* sdk = VexloSDK::Existing()) m_UIManager = sdk->GetManager<UIManager>();
    if (UIManager* ui = m_UIManager.Get()) ui->ShowCanvasScreen(Bindings::GameCanvasScreenTypes::GameScreen);
}

}  // namespace Vexlo::Tech
