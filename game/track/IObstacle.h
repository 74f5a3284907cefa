#pragma once
// Base of every track object that reacts to a ball or a hook. Obstacles are passive: balls and
// hooks find them through contacts on the Interactable layer, fetch this component and call it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class IBall;

class IObstacle : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    // An AI ball may aim its hook here.
    virtual bool CanAIAttach() const = 0;
    // Reported for the AI; forwarded by the obstacle event bus.
    virtual bool ShouldAIAvoid() const = 0;
    // The point the AI aims at.
    virtual engine::Transform* GetAIInteractionPoint() const = 0;
    // A hook that touches the obstacle retracts without attaching.
    virtual bool CanBreakHook() const = 0;
    // A hook that touches the obstacle attaches to it.
    virtual bool CanHookLatch() const = 0;
    // The player's ball touched the obstacle.
    virtual void OnBallHit(IBall& ball) = 0;
    // On attach, the ball shortens its rope instead of adding slack.
    virtual bool ShouldShortenRope() const { return false; }
    // A hook (the player's or an AI's) touched the obstacle; sourceBall fired it.
    virtual void OnHookLatch(IBall& sourceBall) = 0;
    // A computer ball (seen through IBall) entered the obstacle's trigger volume.
    virtual void OnAIBallHit(IBall& /*aiBall*/) {}
    // Called by the player's hook right after OnHookLatch.
    virtual void GiveMoneyReward() {}
    // Deactivates the AI helper object.
    virtual void CloseAIHelper();

    // The AI uses the obstacle once: after an AI hook latches on it, its helper is closed.
    bool m_OneTimeUse = false;
    engine::Ref<engine::GameObject> AIHelper;
};
