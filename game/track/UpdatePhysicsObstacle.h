#pragma once
// A kinematic body (and the bodies chained to it) that a ball, a hook or a chosen collider wakes:
// once woken physics moves it. Which touches wake it, and whether hooks hold or break on it, are
// content settings.
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

class UpdatePhysicsObstacle : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return m_ShouldBreakHook; }
    bool CanHookLatch() const override { return m_ShouldAttachHook; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& sourceBall) override;

    engine::Ref<engine::Rigidbody> m_RBToUpdate;
    bool m_ShouldBreakHook = false;
    bool m_ShouldAttachHook = true;
    bool m_ShouldMakeNonKinematicOnLatch = true;
    bool m_ShouldMakeNonKinematicOnBallHit = true;
    engine::Ref<engine::Transform> m_AIInteractionPoint;
    std::vector<engine::Ref<engine::Rigidbody>> m_ChainedRigidBodies;
    std::vector<engine::Ref<engine::Collider>> m_MakeNonKinematicOnContactWith;

private:
    // Wakes the body and its chain, once: nothing happens when it already moves.
    void WakeWithChain();
    std::set<const engine::Collider*> m_MakeNonKinematicOnContactWithSet;
};
