/*
 * Turns a click on the Button of this object into a haptic tap and a ForceRestart() on the level
 * manager. Start() adds the listener and OnDestroy() removes it by the id kept in m_ClickListener.
 */
#include "game/race/OnButtonClickLoadFromCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"
#include "game/race/LevelManager.h"

ENGINE_COMPONENT(OnButtonClickLoadFromCheckpoint)

void OnButtonClickLoadFromCheckpoint::Start() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
    m_Button = gameObject()->GetComponent<engine::Button>();
    // The listener holds a Ref instead of this, so a click that arrives after the component is
    // gone finds null and does nothing.
    engine::Ref<OnButtonClickLoadFromCheckpoint> self(this);
    if (engine::Button* button = m_Button.Get())
        m_ClickListener = button->AddListener([self] {
            if (auto* me = self.Get()) me->OnClick();
        });
}

void OnButtonClickLoadFromCheckpoint::OnDestroy() {
    if (engine::Button* button = m_Button.Get()) button->RemoveListener(m_ClickListener);
}

void OnButtonClickLoadFromCheckpoint::OnClick() {
    if (auto* haptics = m_HapticManager.Get()) haptics->PlayHaptic(Vexlo::Tech::HapticTypes::LightImpact);
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    if (LevelManager* level = root ? root->GetManager<LevelManager>() : nullptr) level->ForceRestart();
}
