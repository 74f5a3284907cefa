#pragma once
// The cup: a hook that touches it breaks and comes back; the ball landing in it squashes the
// cup and meets the goal, once. The cup keeps its trigger; later landings do nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/practice/IGoal.h"
#include "game/track/IObstacle.h"

class BeerCup : public IObstacle, public IGoal {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return true; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& /*sourceBall*/) override {}
    void OnGoalComplete() override;

    // The squash and stretch of the cup model's y scale.
    void TweenBottle();
    bool HasBeenRewarded() const { return m_HasBeenRewarded; }

    engine::Ref<engine::Transform> m_BottleTransform;
    // The squash chain: the y scale and the seconds of each step.
    std::vector<engine::Vec2> m_Squash{{1.25f, 0.1f}, {0.9f, 0.1f}, {1.1f, 0.05f}, {1.f, 0.05f}};

private:
    bool m_HasBeenRewarded = false;
    bool m_HasSentGoalCompleteEvent = false;
};
