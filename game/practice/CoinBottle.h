#pragma once
// The corked coin bottle: once a hook has held on it, the bottle is watched; tipped more than
// 70 degrees one way or 60 the other, the cork pops and CoinsToProvide coins spill out of its
// mouth and fly to the player's ball. It pays once.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/track/IObstacle.h"

namespace engine {
class Template;
}

class CoinBottle : public IObstacle {
public:
    float m_CorkUpImpulse = 30.f;  // upward kick of the popped cork
    float m_CorkForwardImpulse = 10.f;  // forward kick of the popped cork
    float m_SpillDelay = 0.1f;  // seconds from the pop to the first coin
    float m_MouthImpulse = 500.f;  // kick of each coin out of the mouth
    float m_CorkMass = 0.2f;  // mass of the popped cork
    void Fields(engine::FieldVisitor& f) override;
    void Update() override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;

    // True for a tilt (local x Euler angle, 0 to 360) that pops the cork.
    static bool IsTippedOver(float xAngle);
    void SpawnCoins();
    bool HasGivenCoins() const { return m_HasGiveCoins; }

    engine::Ref<engine::Transform> m_RotationTracker;
    engine::Ref<engine::Transform> m_CorkRB;
    engine::Ref<engine::Transform> m_BottleMouth;
    engine::AssetRef<engine::Template> m_CoinTemplate;
    int CoinsToProvide = 5;

private:
    void PopCork();
    engine::Routine Spill();

    bool m_HasGiveCoins = false;
    bool m_CheckForAngle = false;
};
