#pragma once
// A board over parked coins that a hook sets moving toward its target (a place or a rotation).
// It keeps pushing until told to stop, a rag-doll part leaves its trigger, or the player respawns.
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"
#include "game/track/ICheckpointResetter.h"
#include "game/track/IObstacle.h"

namespace engine {
class Collider;
}

class CoinScraper : public IObstacle, public ICheckpointResetter {
public:
    enum class ScraperType { Mover = 0, Rotator = 1 };
    float m_MoveSpeed = 20.f;  // units per second, for Mover

    void Fields(engine::FieldVisitor& f) override;
    void Update() override;
    void OnTriggerExit(engine::Collider& other) override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    // A board parked at its target lets hooks fly on: a ball under its overhang or behind it
    // on the deck would otherwise hook it for ever.
    bool CanHookLatch() const override { return !AtTarget(); }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;
    void OnPlayerSpawnedAtCheckpoint() override;

    void StartMoving();
    void StopMoving();
    bool IsMoving() const { return m_StartMoving; }

    ScraperType m_ScraperType = ScraperType::Mover;
    engine::Ref<engine::Transform> m_MoveModel;
    engine::Ref<engine::Transform> m_MoveTarget;
    engine::Ref<engine::Transform> m_RotationTarget;
    float m_RotateSpeed = 90.f;  // degrees per second, for Rotator

private:
    bool AtTarget() const;
    bool m_StartMoving = false;
};

ENGINE_ENUM(CoinScraper::ScraperType, Mover, Rotator)
