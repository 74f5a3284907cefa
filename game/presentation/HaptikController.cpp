/*
 * Keeps the picture of the vibration switch in step with the stored setting. Start takes the state
 * from SettingsManager, which replaces the loaded isVibrationOn, and toggle flips it, hands it to
 * the manager and redraws.
 */
#include "game/presentation/HaptikController.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/SettingsManager.h"
#include "game/presentation/SwitchDisplay.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(HaptikController)

void HaptikController::Fields(engine::FieldVisitor& f) {
    f("isVibrationOn", isVibrationOn);
    f("m_SettingsManager", m_SettingsManager);
}

void HaptikController::Start() {
    if (!m_SettingsManager) m_SettingsManager = VexloSDK::Instance()->GetManager<SettingsManager>();
    if (const SettingsManager* settings = m_SettingsManager.Get()) {
        isVibrationOn = settings->CanPlayHaptik();
    } else {
        engine::Log::Error(
            "HaptikController: no SettingsManager is registered; the switch only shows itself");
    }
    // Runs with or without a manager, so the picture matches isVibrationOn from the start.
    Show();
}

void HaptikController::toggle() {
    isVibrationOn = !isVibrationOn;
    if (SettingsManager* settings = m_SettingsManager.Get()) settings->SetCanPlayHaptik(isVibrationOn);
    Show();
}

void HaptikController::Show() {
    ShowSwitchState(*transform(), isVibrationOn);
}

}  // namespace Vexlo::Tech
