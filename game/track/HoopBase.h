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
    static constexpr float COIN_INTERVAL = 0.05f;
    static constexpr float COIN_FOLLOW_DELAY = 1.f;
    static constexpr float COIN_FORCE_SCALE = 100.f;
    static constexpr float COIN_TORQUE_SCALE = 5000.f;
    static constexpr float APPRECIATION_HEIGHT = 8.f;
    static constexpr int AI_SPILL_COINS = 5;
    // The burst out of a passed hoop.
    static inline const CoinSpill COIN_BURST{{-2.f, 1.5f, 1.f}, {2.f, 2.5f, 2.f}, COIN_FORCE_SCALE, COIN_TORQUE_SCALE,
                                            COIN_INTERVAL, COIN_FOLLOW_DELAY};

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
    // Spills AI_SPILL_COINS coins of the currency mover at an AI ball (they fly to the player).
    void SpillForAI(const engine::Vec3& aiBallPosition);
    void PlayVFX();
    // A floating word APPRECIATION_HEIGHT above the hoop (none without the text feedback).
    void Appreciate();
    // Trigger off and ring hidden: the ball passes through.
    void DisableHoop();

    bool m_Used = false;

};
