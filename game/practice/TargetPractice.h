#pragma once
// The classic target: the hook holds on it; the ball touching it shatters it (a shattered copy
// is left for a few seconds), meets the goal and bursts CoinsToProvide coins of its own, with a
// cheer and "+N" above it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "game/practice/IGoal.h"
#include "game/practice/PracticeTarget.h"
#include "game/track/CoinSpill.h"

namespace engine {
class Collider;
class ParticleSystem;
class Template;
class TextMesh;
}  // namespace engine

class TargetPractice : public PracticeTarget, public IGoal {
public:
    float m_FracturedLifetime = 5.f;  // seconds a broken target's pieces stay
    CoinSpill m_CoinBurst = CoinSpill::HoopBurst();  // the coins out of a hit target
    float m_TextsPopSeconds = 0.1f;  // seconds the target's words take to pop in
    float m_TextsSeconds = 1.f;  // seconds the target's words stay
    void Fields(engine::FieldVisitor& f) override;

    void OnBallHit(IBall& ball) override;
    void OnGoalComplete() override;

    void CalculateCoinAmount(IBall& ball);
    void SpawnCoins();
    void GiveRewards();

    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::GameObject> m_Display;
    engine::AssetRef<engine::Template> m_FracturedTargetTemplate;
    engine::Ref<engine::GameObject> m_TextsHolder;
    engine::Ref<engine::ParticleSystem> m_VFX;
    engine::Ref<engine::TextMesh> m_CoinCountText;
    engine::Ref<engine::TextMesh> m_RewardsText;
    engine::AssetRef<engine::Template> m_CoinTemplate;
    int CoinsToProvide = 5;
    std::vector<std::string> m_Appreciations{"Amazing!", "Perfect!", "Wow!", "Great!", "Awesome!"};
};
