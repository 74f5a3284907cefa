/*
 * Slides a linked transform a set distance along one local axis when a hook latches on.
 * m_HasBeenUsed lets only the first latch start the move, until a respawn at a checkpoint clears
 * it.
 */
#include "game/track/EnablerObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/track/ContentCheck.h"
#include "game/track/ObstacleLog.h"

ENGINE_COMPONENT(EnablerObstacle)

void EnablerObstacle::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_CanHookLatch", m_CanHookLatch);
    f("m_MoverTransform", m_MoverTransform);
    f("m_DirectionToTravel", m_DirectionToTravel);
    f("m_DistanceToTravel", m_DistanceToTravel);
    f("m_TravelTime", m_TravelTime);
    f("m_Ease", m_Ease);
    // A distance of 0 is refused on reading, since a latch would then move nothing.
    ContentCheck::Require(f, "m_DistanceToTravel", m_DistanceToTravel != 0.f,
                          "a travel distance other than 0");
}

void EnablerObstacle::OnHookLatch(IBall&) {
    if (m_HasBeenUsed) return;
    m_HasBeenUsed = true;
    MoveObstacle();
}

void EnablerObstacle::MoveObstacle() {
    engine::Transform* mover = m_MoverTransform.Get();
    if (!mover) return;
    // The end point is relative to where the mover stands now: from y = 2 with a distance of 5, UP
    // ends at 7 and DOWN at -3.
    engine::Vec3 end = mover->localPosition();
    switch (m_DirectionToTravel) {
        case Direction::UP:
            end.y += m_DistanceToTravel;
            break;
        case Direction::DOWN:
            end.y -= m_DistanceToTravel;
            break;
        // LEFT and RIGHT run along local z, not x. A negative distance reverses every direction.
        case Direction::LEFT:
            end.z -= m_DistanceToTravel;
            break;
        case Direction::RIGHT:
            end.z += m_DistanceToTravel;
            break;
    }
    // Stepped with the physics update, so the mover advances in time with the bodies that may
    // touch it.
    engine::Tweens::LocalMove(mover, end, m_TravelTime)
        .SetEase(m_Ease)
        .SetUpdate(engine::UpdateMode::Physics);
    ObstacleLog::Write(*gameObject(), "move");
}

void EnablerObstacle::OnPlayerSpawnedAtCheckpoint() {
    // A move still under way is stopped before the obstacle is armed again, so it cannot run
    // alongside one started by the next latch.
    if (engine::Transform* mover = m_MoverTransform.Get()) engine::Tweens::KillTarget(mover);
    m_HasBeenUsed = false;
    ObstacleLog::Write(*gameObject(), "reset");
}
