#pragma once
// A body held still until a ball or a hook touches it; then physics takes over (it falls or swings).
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

namespace engine {
class Rigidbody;
}

class MakeNonKinematic : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& sourceBall) override;

    engine::Ref<engine::Rigidbody> m_RB;

private:
    void Release();
};
