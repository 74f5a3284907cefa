/*
 * Adds up frame time and, each time the interval is reached, casts one ray upward and turns the
 * result into a request to the CameraSwitcher picked up in Start. m_IsCloseToBoundary remembers
 * the last answer, so a switch is requested only when it changes.
 */
#include "game/presentation/CamChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/presentation/CameraSwitcher.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CamChecker)

void CamChecker::Fields(engine::FieldVisitor& f) {
    f("m_DistanceCheck", m_DistanceCheck);
    f("m_LayerMask", m_LayerMask);
    f("m_CheckInterval", m_CheckInterval, 0.01f, 1e6f);
}

void CamChecker::Start() {
    m_CamSwitcher = CameraSwitcher::Instance();
}

void CamChecker::LateUpdate() {
    m_Timer += engine::GameTime().deltaTime;
    if (m_Timer < m_CheckInterval) return;
    // The remainder is dropped: with 0.02 s frames and an interval of 0.15 s, the look comes on
    // every eighth frame, at 0.16 s.
    m_Timer = 0.f;
    Check();
}

void CamChecker::Check() {
    CameraSwitcher* switcher = m_CamSwitcher.Get();
    if (!switcher) return;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform()->position(), engine::Vec3(0.f, 1.f, 0.f), &hit, m_DistanceCheck,
                                 m_LayerMask)) {
        if (!m_IsCloseToBoundary && hit.collider && hit.collider->gameObject()->CompareTag(CEILING_TAG)) {
            m_IsCloseToBoundary = true;
            switcher->SwitchCameraPermanent(Bindings::Cameras::TopCam);
        }
        // Whatever was hit, the way back below needs a look that hits nothing.
        return;
    }
    if (m_IsCloseToBoundary) {
        m_IsCloseToBoundary = false;
        switcher->SwitchCameraPermanent(Bindings::Cameras::Default);
    }
}

}  // namespace Vexlo::Tech
