#pragma once
// A wall the AI steers around; it aims at the gap beside it. Neither hook nor ball reacts.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class RedWall : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return true; }
    engine::Transform* GetAIInteractionPoint() const override { return m_GapPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    engine::Ref<engine::Transform> m_GapPoint;
};
