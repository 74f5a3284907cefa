/*
 * Switches a kinematic body to dynamic on contact; ball hits and hook latches both end in Release.
 */
#include "game/track/MakeNonKinematic.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/ObstacleLog.h"

ENGINE_COMPONENT(MakeNonKinematic)

void MakeNonKinematic::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_RB", m_RB);
}

void MakeNonKinematic::OnBallHit(IBall&) {
    Release();
}

void MakeNonKinematic::OnHookLatch(IBall&) {
    Release();
}

void MakeNonKinematic::Release() {
    engine::Rigidbody* rb = m_RB.Get();
    // A body that is already dynamic is left alone, so repeated touches do not log further wakes.
    if (!rb || !rb->isKinematic()) return;
    rb->SetIsKinematic(false);
    ObstacleLog::Write(*gameObject(), "wake");
}
