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
    static constexpr float TEXT_POP_SECONDS = 0.1f;
    static constexpr float TEXT_SHOW_SECONDS = 1.f;
    static constexpr float COIN_GROW_SECONDS = 0.3f;
    static constexpr float COIN_START_SCALE = 0.1f;
    static constexpr float COIN_TORQUE = 2000.f;
    static constexpr float COIN_SIDE_FORCE = 200.f;
    static constexpr float COIN_UP_FORCE = 100.f;
    static constexpr float COIN_FLY_DELAY = 1.f;
    static constexpr float COIN_FLY_STAGGER = 0.1f;

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return m_AIInteractionPoint.Get(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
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
