#pragma once
// A hookable body part of a giant: any ball's hook holds on it and tells the giant.
#include <vector>

#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

namespace engine {
class Rigidbody;
}
class Giant;

class GiantLimb : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;
    bool HasFrameHooks() const override { return false; }  // it only answers hooks

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;
    // Frees the limb's muscles, flings it along its forward and pins it back a second later.
    void AddPush();

    engine::Ref<Giant> m_Giant;
    std::vector<engine::Ref<engine::Rigidbody>> m_RB;
};
