#pragma once
// A wheel on a hinge that both hooks latch on; its joint turns it, the AI aims at the wheel.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class HingeWheel : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_Wheel.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    engine::Ref<engine::Transform> m_Wheel;
};
