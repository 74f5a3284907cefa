#pragma once
// A one-shot mover: the first hook latch slides its mover a set distance up, down, back or ahead.
// A checkpoint respawn makes it ready again.
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"
#include "engine/tween/Ease.h"
#include "game/track/ICheckpointResetter.h"
#include "game/track/IObstacle.h"

class EnablerObstacle : public IObstacle, public ICheckpointResetter {
public:
    // UP/DOWN move along local y, LEFT/RIGHT along local -z/+z.
    enum class Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_MoverTransform.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return m_CanHookLatch; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;
    void OnPlayerSpawnedAtCheckpoint() override;

    void MoveObstacle();
    bool HasBeenUsed() const { return m_HasBeenUsed; }

    bool m_CanHookLatch = true;
    engine::Ref<engine::Transform> m_MoverTransform;
    Direction m_DirectionToTravel = Direction::UP;
    float m_DistanceToTravel = 0.f;
    float m_TravelTime = 1.f;
    engine::Ease m_Ease = engine::Ease::Linear;

private:
    bool m_HasBeenUsed = false;
};

ENGINE_ENUM(EnablerObstacle::Direction, UP, DOWN, LEFT, RIGHT)
