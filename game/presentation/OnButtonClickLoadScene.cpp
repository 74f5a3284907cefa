/*
 * Reloads the active scene on a button click, with a light vibration first. Awake fetches both
 * managers and hooks the button, and OnClick lets a click through only when enough game time has
 * passed since the last accepted one.
 */
#include "game/presentation/OnButtonClickLoadScene.h"

#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ActiveSceneIndex.h"
#include "game/presentation/ButtonPress.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ScreenManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(OnButtonClickLoadScene)

void OnButtonClickLoadScene::Fields(engine::FieldVisitor& f) {
    f("m_Button", m_Button);
}

void OnButtonClickLoadScene::Awake() {
    VexloSDK* sdk = VexloSDK::Instance();
    m_HapticManager = sdk->GetManager<HapticManager>();
    m_ScreenManager = sdk->GetManager<ScreenManager>();
    ButtonPress::Listen(*this, m_Button, [this] { OnClick(); });
}

void OnButtonClickLoadScene::OnClick() {
    const float now = static_cast<float>(engine::GameTime().time);
    // A dropped click does not move m_ClickTime: after one accepted at 5 s, a click at 6.5 s is
    // ignored and one at 7 s passes.
    if (now - m_ClickTime < CLICK_GUARD_SECONDS) return;
    m_ClickTime = now;
    if (HapticManager* haptics = m_HapticManager.Get()) haptics->PlayHaptic(HapticTypes::LightImpact);
    if (ScreenManager* screens = m_ScreenManager.Get()) screens->SwitchScene(ActiveSceneIndex());
}

}  // namespace Vexlo::Tech
