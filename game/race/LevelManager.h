#pragma once
// The level flow of the game scene: counts the coins picked up in the level, answers the
// player's ball breaking (a fade and a respawn at its checkpoint while a life is left, else the
// fail), and on the win ends the level and pays the level's coins through the coin burst.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/IManager.h"

namespace engine {
class CanvasGroup;
}
namespace Vexlo::Tech {
class EventManager;
}
class CheckpointManager;
class CurrencyManager;

class LevelManager : public engine::Component, public Vexlo::Tech::IManager {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelLoaded(const std::any& data);
    void OnPlayerKilled(const std::any& data);
    void HandlePlayerKilled();
    void OnPlayerSpawnedAtCheckpoint(const std::any& data);
    // Heard on OnGameEnd: the level is won.
    void OnBonusComplete(const std::any& data);

    // Coins picked up in this level; the player's ball adds to it.
    int CoinObtainedInLevel() const { return m_CoinObtainedInLevel; }
    void SetCoinObtainedInLevel(int value) { m_CoinObtainedInLevel = value; }
    // The level's reward, computed at the end.
    int TotalReward() const { return m_TotalReward; }

    bool IsGameOver() const { return m_IsGameOver; }
    bool IsCheckpointSpawnInProgress() const { return m_IsCheckpointSpawnInProgress; }

private:
    int m_CoinObtainedInLevel = 0;
    int m_TotalReward = 0;
    bool m_IsGameOver = false;
    bool m_IsCheckpointSpawnInProgress = false;
    engine::Ref<engine::CanvasGroup> m_TransitionCanvasGroup;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<CheckpointManager> m_CheckpointManager;
};
