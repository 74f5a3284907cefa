/*
 * Shakes one camera by raising its noise gains through CameraSwitcher::Noise and starting a
 * coroutine that sets them back to 0. The camera is the one set in m_CameraToShake, whichever one
 * the switcher holds as current.
 */
#include "game/presentation/CameraShakerCine.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/presentation/CameraSwitcher.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CameraShakerCine)

void CameraShakerCine::Fields(engine::FieldVisitor& f) {
    f("m_CameraToShake", m_CameraToShake);
    f("m_ShakeAmplitude", m_ShakeAmplitude, 0.f, 1e6f);
    f("m_ShakeFrequency", m_ShakeFrequency, 0.f, 1e6f);
    f("m_ShakeSeconds", m_ShakeSeconds, 0.f, 1e6f);
}

void CameraShakerCine::Awake() {
    if (!s_instance) s_instance = this;
}

void CameraShakerCine::ShakeOnce() {
    engine::VirtualCamera* vcam = m_CameraToShake.Get();
    // Noise would silently do nothing without a camera or noise component, so the missing setup is
    // logged here instead.
    if (!vcam || !vcam->GetComponent<engine::CameraNoise>()) {
        engine::Log::Error("CameraShakerCine on '", gameObject()->name,
                           "': m_CameraToShake needs a virtual camera with a noise component");
        return;
    }
    CameraSwitcher::Noise(m_ShakeAmplitude, m_ShakeFrequency, vcam);
    StartCoroutine(Settle());
}

engine::Routine CameraShakerCine::Settle() {
    co_await engine::WaitForSeconds{m_ShakeSeconds};
    // The camera is read again after the wait; if it is gone by then, Noise gets null and returns.
    CameraSwitcher::Noise(0.f, 0.f, m_CameraToShake.Get());
}

}  // namespace Vexlo::Tech
