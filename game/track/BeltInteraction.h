#pragma once
// A moving belt both hooks latch on; the AI aims at its hook point. The belt moves by itself.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class BeltInteraction : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_HookPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    engine::Ref<engine::Transform> m_HookPoint;
};
