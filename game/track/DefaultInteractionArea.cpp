/*
 * Swaps the live camera when the ball enters and restores the remembered one when it leaves. Both
 * steps depend on HasCustomCam, and m_PreviosCam carries the camera from entry to exit.
 */
#include "game/track/DefaultInteractionArea.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/presentation/CameraSwitcher.h"

ENGINE_COMPONENT(DefaultInteractionArea)

using Vexlo::Tech::CameraSwitcher;

void DefaultInteractionArea::Fields(engine::FieldVisitor& f) {
    IInteractionArea::Fields(f);
}

void DefaultInteractionArea::OnBallEnterArea() {
    if (!HasCustomCam) return;
    CameraSwitcher* switcher = CameraSwitcher::Instance();
    if (!switcher) return;
    // Must be read before the switch; afterwards CurrentCam could name this area's own camera.
    m_PreviosCam = switcher->CurrentCam();
    switcher->SwitchCameraPermanent(InteractionCam);
}

void DefaultInteractionArea::OnBallExitArea() {
    if (!HasCustomCam) return;
    if (CameraSwitcher* switcher = CameraSwitcher::Instance()) switcher->SwitchCameraPermanent(m_PreviosCam);
}
