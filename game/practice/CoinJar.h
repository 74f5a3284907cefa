#pragma once
// The coin jar: a glass jar holding 10 coins. The hook holds on it; the ball touching it smashes
// it, the coins tumble out and fly one by one to the player's ball (10 coins for the level), and
// the jar's object goes 5 s later.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/practice/PracticeTarget.h"

namespace engine {
class Collider;
class Rigidbody;
class Template;
}  // namespace engine
class Fracture;

class CoinJar : public PracticeTarget {
public:
    int m_CoinCount = 10;  // coins a jar holds
    float m_LifetimeAfterSmash = 5.f;  // seconds the jar's pieces stay after it breaks
    float m_CoinFollowDelay = 0.3f;  // seconds from a coin's kick to its flight to the counter
    float m_CoinInterval = 0.06f;  // seconds between two coins out of the jar
    float m_CoinForceScale = 100.f;  // kick of each coin out of the jar
    float m_CoinTorqueScale = 5000.f;  // spin of each coin out of the jar
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    void OnBallHit(IBall& ball) override;

    // The coins inside, kinematic, at random spots and turns.
    void GenerateCoins();
    void BreakJar();
    void SpawnCoins();
    bool IsSmashed() const { return m_IsSmashed; }

    engine::AssetRef<engine::Template> m_CoinTemplate;
    engine::Ref<engine::Transform> m_CoinsParent;
    engine::Ref<Fracture> m_FractureJar;
    engine::Ref<engine::GameObject> m_DisplayParent;
    engine::Ref<engine::Collider> m_Collider;
    std::vector<engine::Ref<engine::Rigidbody>> m_CoinsInJar;

private:
    engine::Routine Release();
    bool m_IsSmashed = false;
};
