/*
 * Keeps an on/off switch in step with the game's sound setting. Start reads the setting once,
 * Toggle flips the switch and writes the new state back, and both end by redrawing from isMusicOn.
 */
#include "game/presentation/VolumeController.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/SettingsManager.h"
#include "game/presentation/SwitchDisplay.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(VolumeController)

void VolumeController::Fields(engine::FieldVisitor& f) {
    f("isMusicOn", isMusicOn);
    f("m_SettingsManager", m_SettingsManager);
}

void VolumeController::Start() {
    // A manager set through the fields wins; the lookup only fills an empty reference.
    if (!m_SettingsManager) m_SettingsManager = VexloSDK::Instance()->GetManager<SettingsManager>();
    if (const SettingsManager* settings = m_SettingsManager.Get()) {
        // Overrides the value loaded by Fields, which therefore counts only without a manager.
        isMusicOn = settings->CanPlaySound();
    } else {
        engine::Log::Error(
            "VolumeController: no SettingsManager is registered; the switch only shows itself");
    }
    Show();
}

void VolumeController::Toggle() {
    isMusicOn = !isMusicOn;
    if (SettingsManager* settings = m_SettingsManager.Get()) settings->SetCanPlaySound(isMusicOn);
    Show();
}

void VolumeController::Show() {
    ShowSwitchState(*transform(), isMusicOn);
}

}  // namespace Vexlo::Tech
