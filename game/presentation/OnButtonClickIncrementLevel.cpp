/*
 * Answers a button click by counting the current level as won and reloading the active scene.
 * Awake fetches the managers before it hooks the button, and OnClick then stops the tweens,
 * vibrates, completes the level and switches scene, in that order. A missing haptic or screen
 * manager only skips its own step.
 */
#include "game/presentation/OnButtonClickIncrementLevel.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ActiveSceneIndex.h"
#include "game/presentation/ButtonPress.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ScreenManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(OnButtonClickIncrementLevel)

void OnButtonClickIncrementLevel::Fields(engine::FieldVisitor& f) {
    f("m_Button", m_Button);
}

void OnButtonClickIncrementLevel::Awake() {
    VexloSDK* sdk = VexloSDK::Instance();
    m_HapticManager = sdk->GetManager<HapticManager>();
    m_ScreenManager = sdk->GetManager<ScreenManager>();
    ButtonPress::Listen(*this, m_Button, [this] { OnClick(); });
}

void OnButtonClickIncrementLevel::OnClick() {
    // Nothing of the level being left may keep moving into the reload.
    if (engine::TweenManager* tweens = engine::TweenManager::Find()) tweens->KillAll();
    if (HapticManager* haptics = m_HapticManager.Get()) haptics->PlayHaptic(HapticTypes::LightImpact);
    if (IGameController* controller = VexloSDK::Instance()->Controller()) {
        // Comes before the scene switch, so the win is reported while this level is still the
        // current one.
        controller->CompleteLevel(true, 0);
    } else {
        engine::Log::Warn("OnButtonClickIncrementLevel: no level is being played; the scene only reloads");
    }
    if (ScreenManager* screens = m_ScreenManager.Get()) screens->SwitchScene(ActiveSceneIndex());
}

}  // namespace Vexlo::Tech
