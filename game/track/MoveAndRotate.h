#pragma once
// Moves an object along local waypoints or turns it, with a tween in the physics step, either from
// the start or from the first hook latch. A checkpoint respawn stops it until the next latch.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "game/track/ICheckpointResetter.h"
#include "game/track/IObstacle.h"

class MoveAndRotate : public IObstacle, public ICheckpointResetter {
public:
    enum class Action { WaypointMovement = 0, SplineMovement = 1, Rotation = 2 };

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void OnDisable() override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    // The AI aims at the object that moves.
    engine::Transform* GetAIInteractionPoint() const override { return m_TransforToActOn.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    bool ShouldShortenRope() const override { return m_ShouldShortenRopeOnAttach; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;
    void OnPlayerSpawnedAtCheckpoint() override;

    bool IsInitialized() const { return m_IsInitialized; }

    bool m_ShouldShortenRopeOnAttach = false;
    engine::Ref<engine::Transform> m_TransforToActOn;
    Action m_Action = Action::WaypointMovement;
    bool m_ShouldActOnlyOnAttach = false;
    bool m_ShouldLoop = false;
    float m_MoveTime = 10.f;
    engine::Ease m_MoveEase = engine::Ease::Linear;
    std::vector<engine::Vec3> m_PathPoints;
    float m_RotationTime = 2.f;
    engine::Vec3 m_TargetRotation{0.f, 360.f, 0.f};
    engine::Ease m_RotationEase = engine::Ease::Linear;
    engine::LoopType m_LoopType = engine::LoopType::Incremental;

private:
    void TryInitialize();
    bool m_IsHookAttached = false;
    bool m_IsInitialized = false;
};

ENGINE_ENUM(MoveAndRotate::Action, WaypointMovement, SplineMovement, Rotation)
