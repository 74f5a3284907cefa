#pragma once
// A bomb on the track: the player's ball touching it dies; a hook touching it (any ball's) sets
// it off harmlessly and flies on. Either way it blasts and is gone. AI balls do not set it off.
#include "game/track/IObstacle.h"

class Bomb : public IObstacle {
public:
    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return true; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& sourceBall) override;

    // The blast: effect at the bomb, the bomb's object off and destroyed. Once only.
    void Detonate();
    bool HasDetonated() const { return m_Detonated; }

private:
    bool m_Detonated = false;
};
