/*
 * Projects each child follower's present position onto its spline and makes the result its start
 * percent. Followers without a spline are left alone.
 */
#include "game/track/ConveyorFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

ENGINE_COMPONENT(ConveyorFix)

void ConveyorFix::Fields(engine::FieldVisitor& f) {
    f("m_FixOnAwake", m_FixOnAwake);
}

void ConveyorFix::Awake() {
    if (m_FixOnAwake) Fix();
}

void ConveyorFix::Fix() {
    for (engine::SplineFollower* follower :
         gameObject()->GetComponentsInChildren<engine::SplineFollower>(true)) {
        engine::SplineComputer* spline = follower->spline();
        if (!spline) continue;
        const double percent = spline->Project(follower->transform()->position());
        // Automatic start positioning is turned off so that the projected percent is what sets the
        // start.
        follower->SetAutoStartPosition(false);
        follower->SetStartPercent(percent);
    }
}
