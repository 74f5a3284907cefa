#pragma once
// What both hoops share: the ring, its trigger, the pass effect, the coin burst and using the
// hoop up. A hoop serves one ball; after it the ring and trigger are off while a running coin
// burst carries on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/track/CoinSpill.h"
#include "game/track/IObstacle.h"

namespace engine {
class Collider;
class ParticleSystem;
class Template;
}  // namespace engine

class HoopBase : public IObstacle {
public:
    float m_AppreciationHeight = 8.f;  // height of the cheer above the hoop (units)
    int m_AiSpillCoins = 5;  // coins a computer ball spills through the hoop
    // The burst out of a passed hoop.
    CoinSpill m_CoinBurst = CoinSpill::HoopBurst();

    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    // Hooks pass through hoops.
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    // True until a ball has taken the hoop's reward.
    bool IsUsable() const { return !m_Used; }

    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::Transform> m_AIInteractionPoint;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::GameObject> m_HoopRenderer;
    // A flying coin: a physics body with a CoinTraversal.
    engine::AssetRef<engine::Template> m_CoinTemplate;

protected:
    // Bursts `coins` flying coins out of the hoop; each flies to the player's ball after a second.
    void StartCoinBurst(int coins);
    // Spills m_AiSpillCoins coins of the currency mover at an AI ball (they fly to the player).
    void SpillForAI(const engine::Vec3& aiBallPosition);
    void PlayVFX();
    // A floating word m_AppreciationHeight above the hoop (none without the text feedback).
    void Appreciate();
    // Trigger off and ring hidden: the ball passes through.
    void DisableHoop();

    bool m_Used = false;

};
