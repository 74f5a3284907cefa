#pragma once
// A loose physics body both hooks latch on; physics moves it, the AI aims at its interaction point.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class RBObstacle : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    engine::Ref<engine::Transform> m_AIInteractionPoint;
};
