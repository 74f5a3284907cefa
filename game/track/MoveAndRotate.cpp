/*
 * Starts a path or rotation tween on m_TransforToActOn and guards against starting it twice. Start
 * and OnHookLatch both go through TryInitialize, where m_IsHookAttached holds back pieces that
 * wait for a latch and m_IsInitialized blocks a second start. A respawn clears both flags, which
 * is what lets a later latch through again.
 */
#include "game/track/MoveAndRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/track/ContentCheck.h"
#include "game/track/ObstacleLog.h"

ENGINE_COMPONENT(MoveAndRotate)

void MoveAndRotate::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_ShouldShortenRopeOnAttach", m_ShouldShortenRopeOnAttach);
    f("m_TransforToActOn", m_TransforToActOn);
    f("m_Action", m_Action);
    f("m_ShouldActOnlyOnAttach", m_ShouldActOnlyOnAttach);
    f("m_ShouldLoop", m_ShouldLoop);
    f("m_MoveTime", m_MoveTime);
    f("m_MoveEase", m_MoveEase);
    f("m_PathPoints", m_PathPoints);
    f("m_RotationTime", m_RotationTime);
    f("m_TargetRotation", m_TargetRotation);
    f("m_RotationEase", m_RotationEase);
    f("m_LoopType", m_LoopType);
    // Comes after both fields are visited, so a loading visitor has filled them by now. Other
    // actions pass with an empty path.
    ContentCheck::Require(f, "m_PathPoints", m_Action != Action::WaypointMovement || !m_PathPoints.empty(),
                          "at least one path point for a waypoint movement");
}

void MoveAndRotate::Start() {
    TryInitialize();
}

void MoveAndRotate::OnHookLatch(IBall&) {
    m_IsHookAttached = true;
    TryInitialize();
}

void MoveAndRotate::TryInitialize() {
    // Returns before m_IsInitialized is set, so the call from Start does not use up the start that
    // the latch needs.
    if (m_ShouldActOnlyOnAttach && !m_IsHookAttached) return;
    if (m_IsInitialized) return;
    m_IsInitialized = true;
    engine::Transform* target = m_TransforToActOn.Get();
    if (!target) return;
    if (m_Action == Action::WaypointMovement) {
        auto tween = engine::Tweens::LocalPath(target, m_PathPoints, m_MoveTime, engine::PathType::Linear, 10)
                         .SetUpdate(engine::UpdateMode::Physics)
                         .SetEase(m_MoveEase);
        // A count of -1 repeats without end, and Yoyo runs the path backwards instead of jumping
        // to its start.
        if (m_ShouldLoop) tween.SetLoops(-1, engine::LoopType::Yoyo);
        ObstacleLog::Write(*gameObject(), "move");
    } else if (m_Action == Action::Rotation) {
        // Beyond360 keeps a full turn from being reduced to no turn: the default 360 degrees in 2
        // seconds is 180 degrees per second with linear ease.
        auto tween = engine::Tweens::LocalRotate(target, m_TargetRotation, m_RotationTime,
                                                 engine::RotateMode::Beyond360)
                         .SetUpdate(engine::UpdateMode::Physics)
                         .SetEase(m_RotationEase);
        if (m_ShouldLoop) tween.SetLoops(-1, m_LoopType);
        ObstacleLog::Write(*gameObject(), "rotate");
    }
}

void MoveAndRotate::OnPlayerSpawnedAtCheckpoint() {
    m_IsHookAttached = false;
    m_IsInitialized = false;
    // Without the kill, the next latch would put a second tween on a target that is still being
    // moved.
    if (engine::Transform* target = m_TransforToActOn.Get()) engine::Tweens::KillTarget(target);
    ObstacleLog::Write(*gameObject(), "reset");
}

void MoveAndRotate::OnDisable() {
    engine::Tweens::KillTarget(transform());
}
