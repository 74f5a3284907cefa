#pragma once
// A coin chest whose lid hangs on a hinge. A hook pulls the lid open; when the lid swings into the
// chest's opener trigger the chest spills its coins, which fly to the ball that pulled it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "game/track/BallRef.h"
#include "game/track/IObstacle.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Template;
class TextMesh;
}  // namespace engine

class Chest : public IObstacle {
public:
    float m_TextPopSeconds = 0.1f;  // seconds the chest's words take to pop in
    float m_TextShowSeconds = 1.f;  // seconds they stay
    float m_CoinGrowSeconds = 0.3f;  // seconds a spilled coin takes to grow
    float m_CoinStartScale = 0.1f;  // size a spilled coin starts at
    float m_CoinTorque = 2000.f;  // spin of each spilled coin
    float m_CoinSideForce = 200.f;  // sideways kick of each spilled coin
    float m_CoinUpForce = 100.f;  // upward kick of each spilled coin
    float m_CoinFlyDelay = 1.f;  // seconds from the spill to the coins' flight to the counter
    float m_CoinFlyStagger = 0.1f;  // seconds between two coins' flights
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    // A chest that has spilled lets hooks fly on: its open lid, hanging out behind it, would
    // otherwise hold a ball wedged under it against the chest's back.
    bool CanHookLatch() const override { return !m_HasGivenCoins; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;

    void GiveRewards();
    void MarkChestUsed();
    int CoinsSelected() const { return m_CoinsSelected; }
    bool HasGivenCoins() const { return m_HasGivenCoins; }
    const std::vector<engine::Ref<engine::Rigidbody>>& SpawnedCoins() const { return m_SpawnedCoins; }

    engine::Ref<engine::GameObject> m_TextsHolder;
    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::TextMesh> m_CoinCountText;
    engine::Ref<engine::Transform> m_AIInteractionPoint;
    engine::Ref<engine::Rigidbody> m_HingeRB;
    engine::Ref<engine::GameObject> m_AIHelperAttached;
    engine::Vec2 m_CoinMinMax{3.f, 6.f};
    engine::AssetRef<engine::Template> m_CoinBodyTemplate;
    std::vector<engine::Ref<engine::Transform>> m_SpawnPoint;
    engine::Ref<engine::TextMesh> m_DisplayText;
    bool IsChestAvailable = true;

private:
    void SpillCoins();
    engine::Routine HideTextsLater();
    int m_CoinsSelected = 0;
    bool m_CheckForCoins = false;
    bool m_HasGivenCoins = false;
    std::vector<engine::Ref<engine::Rigidbody>> m_SpawnedCoins;
    BallRef m_SourceBall;
};
