/*
 * Turns a click on m_Button into a haptic tap and a ForceRefresh() on the level manager, which is
 * looked up at each click rather than kept.
 */
#include "game/race/OnButtonClickRefresh.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ButtonPress.h"
#include "game/presentation/HapticManager.h"
#include "game/race/LevelManager.h"

ENGINE_COMPONENT(OnButtonClickRefresh)

void OnButtonClickRefresh::Fields(engine::FieldVisitor& f) {
    f("m_Button", m_Button);
}

void OnButtonClickRefresh::Awake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
    // The handler captures this directly, so it must not be called once this component is gone;
    // the component is handed to Listen() along with it.
    Vexlo::Tech::ButtonPress::Listen(*this, m_Button, [this] { OnClick(); });
}

void OnButtonClickRefresh::OnClick() {
    if (auto* haptics = m_HapticManager.Get()) haptics->PlayHaptic(Vexlo::Tech::HapticTypes::LightImpact);
    // The level flow lives in the game scene; the button may outlive it.
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    if (LevelManager* level = root ? root->GetManager<LevelManager>() : nullptr) level->ForceRefresh();
}
