#pragma once
// The level flow of the game scene: counts the coins picked up in the level, answers the
// player's ball breaking (a fade and a respawn at its checkpoint while a life is left, the fail
// otherwise), and on the win ends the level and sums its reward, which the success screen's
// coin burst pays.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/IManager.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class CanvasGroup;
}
namespace Vexlo::Tech {
class EventManager;
class ScreenManager;
class SessionManager;
class UIManager;
}  // namespace Vexlo::Tech
class Ball;
class CheckpointManager;
class CurrencyManager;
class GameLevelManager;
class MergeManager;

class LevelManager : public engine::Component, public Vexlo::Tech::IManager {
public:
    static constexpr const char* KEY_ROCKET_LEVEL_SESSION_DATA =
        Vexlo::Tech::StorageKeys::KEY_ROCKET_LEVEL_SESSION_DATA;
    // The fade that hides the ball's move to its checkpoint.
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float FADE_HOLD_SECONDS = 0.15f;
    static constexpr float FAIL_SCREEN_DELAY = 0.5f;
    static constexpr float WIN_SCREEN_DELAY = 1.f;
    static constexpr float ROCKET_EXIT_DELAY = 2.f;
    static constexpr int GAME_SCENE_INDEX = 1;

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
    void OnBonusStart(const std::any& data);
    // The in-game restart button: the level counts as failed and the scene reloads.
    void ForceRestart();
    // The refresh button shown after a respawn: the ball breaks on purpose and goes back to its
    // checkpoint while a life is left (the scene reloads otherwise).
    void ForceRefresh();
    void CalculateTotalReward();

    // Reward multiples by level number; never below 1.
    float CurrencyMultipleNormalLevels() const { return CurrencyMultipleNormalLevels(m_CurrentLevelNumber); }
    float CurrencyMultipleForRaceLevels() const {
        return CurrencyMultipleForRaceLevels(m_CurrentLevelNumber);
    }
    float CurrencyMultipleForPractiveLevels() const {
        return CurrencyMultipleForPractiveLevels(m_CurrentLevelNumber);
    }
    static float CurrencyMultipleNormalLevels(int levelNumber);
    static float CurrencyMultipleForRaceLevels(int levelNumber);
    static float CurrencyMultipleForPractiveLevels(int levelNumber);

    // What a level pays, from what was done in it.
    struct RewardInputs {
        int LevelNumber = 1;
        int Coins = 0;
        bool IsPracticeLevel = false;
        int GoalsCompleted = 0;
        int RocketCoins = 0;
        int BallLevel = 0;
    };
    static int TotalRewardFor(const RewardInputs& in);

    // Coins picked up in this level; the player's ball adds to it.
    int CoinObtainedInLevel() const { return m_CoinObtainedInLevel; }
    void SetCoinObtainedInLevel(int value) { m_CoinObtainedInLevel = value; }
    // The level's reward, computed at the end.
    int TotalReward() const { return m_TotalReward; }

    bool IsGameOver() const { return m_IsGameOver; }
    bool IsCheckpointSpawnInProgress() const { return m_IsCheckpointSpawnInProgress; }
    int CurrentLevelNumber() const { return m_CurrentLevelNumber; }

private:
    void StartCheckpointRespawn();
    void StoreRocketCoins();
    void StartBallFromCheckpoint();
    Ball* PlayerBall();

    engine::Ref<engine::CanvasGroup> m_TransitionCanvasGroup;
    // Editor-set; the game scene's registry gives it when left empty.
    engine::Ref<MergeManager> m_MergeManager;

    int m_CoinObtainedInLevel = 0;
    int m_TotalReward = 0;
    bool m_IsPracticeLevel = false;
    bool m_IsGameOver = false;
    bool m_IsCheckpointSpawnInProgress = false;
    int m_CurrentLevelNumber = 0;
    bool m_IsRocketLevel = false;
    bool m_IsReturningFromRocketLevel = false;
    int m_RocketLevelCoins = 0;
    bool m_IsAILevel = false;
    bool m_IsBonusLevel = false;

    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<Vexlo::Tech::ScreenManager> m_ScreenManager;
    engine::Ref<Vexlo::Tech::UIManager> m_UIManager;
    engine::Ref<Vexlo::Tech::SessionManager> m_SessionManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Ref<CheckpointManager> m_CheckpointManager;
    engine::Ref<Ball> m_PlayerBall;
};
