#pragma once
// A glass pane across the track: a hook that touches it shatters it (the shards fall) and breaks
// only when m_CanBreakHook is set; a ball rolling into it drops its rope and stays in front of
// the intact pane.
#include <vector>

#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

namespace engine {
class Rigidbody;
}

class GlassWall : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return m_CanBreakHook; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override;
    void OnHookLatch(IBall& sourceBall) override;

    // Swaps the intact pane for the pre-cut one; with tearPieces the shards start to fall.
    void BreakWall(bool tearPieces);
    bool IsWallBroken() const { return m_IsWallBroken; }

    bool m_CanBreakHook = false;
    engine::Ref<engine::GameObject> m_SingleWall;
    engine::Ref<engine::GameObject> m_BrokenWall;
    std::vector<engine::Ref<engine::Rigidbody>> m_Pieces;
    engine::Ref<engine::Transform> m_AIInteractionPoint;

private:
    bool m_IsWallBroken = false;
};
