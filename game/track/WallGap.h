#pragma once
// A gap in a wall that the AI aims through, at its centre point.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class WallGap : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_CenterGapPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    engine::Ref<engine::Transform> m_CenterGapPoint;
};
