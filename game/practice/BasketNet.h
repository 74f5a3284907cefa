#pragma once
// The basketball net: hooks pass through it and the ball passes through its trigger, which
// meets the goal once. An AI ball taking it first spills 5 coins that fly to the player's ball
// and uses the net up without a goal.
#include "engine/core/Object.h"
#include "game/practice/IGoal.h"
#include "game/track/IObstacle.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

class BasketNet : public IObstacle, public IGoal {
public:
    float m_AppreciationHeight = 4.f;  // height of the cheer above the net (units)
    int m_AiSpillCoins = 5;  // coins a computer ball spills through the net
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& /*sourceBall*/) override {}
    void OnAIBallHit(IBall& aiBall) override;
    void OnGoalComplete() override;

    // Trigger off and net hidden.
    void DisableHoop();

    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::Transform> m_AIInteractionPoint;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::GameObject> m_HoopRenderer;

private:
    bool m_HasSentGoalCompleteEvent = false;
    bool m_IsUsed = false;
};
