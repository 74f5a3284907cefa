#pragma once
// What every practice target answers as an obstacle: the hook holds on it, a hook never breaks
// on it, the computer racers neither aim at it nor avoid it, and a latch alone does nothing (the
// ball touching the target is what counts).
#include "engine/core/Component.h"
#include "game/track/IObstacle.h"

class PracticeTarget : public IObstacle {
public:
    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnHookLatch(IBall& /*sourceBall*/) override {}
};
