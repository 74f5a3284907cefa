#pragma once
// Lets one collider drive several obstacles: the flags and the AI point are the real obstacle's,
// and ball and hook contacts reach the real obstacle first, then each optional one in list order.
// AI ball contacts, the money reward and closing the AI helper stay with the bus itself.
#include <vector>

#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class ObstacleEventBus : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    // Without a real obstacle the bus reports every flag false and no AI point.
    bool CanAIAttach() const override;
    bool ShouldAIAvoid() const override;
    engine::Transform* GetAIInteractionPoint() const override;
    bool CanBreakHook() const override;
    bool CanHookLatch() const override;
    bool ShouldShortenRope() const override;
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& sourceBall) override;

    engine::Ref<IObstacle> m_RealObstacle;
    std::vector<engine::Ref<IObstacle>> m_OptionalObstacles;
};
