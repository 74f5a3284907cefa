#pragma once
// The level flow of the game scene: the start prompts after the merge screen's Play, the first
// touch that starts the level, the coins picked up in it, the answer to the player's ball
// breaking (a fade and a respawn at its checkpoint while a life is left, the fail otherwise), and
// on the win the end of the level, its reward sum and the score card, then the success screen
// whose coin burst pays it.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/ball/IBallLevelFlow.h"
#include "game/economy/Earnings.h"
#include "game/economy/ILevelResult.h"
#include "game/framework/Bindings.h"
#include "game/framework/IManager.h"
#include "game/framework/StorageKeys.h"
#include "game/race/Scoreboard.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Transform;
struct Finger;
}  // namespace engine
namespace Vexlo::Tech {
class ABTestManager;
class EventManager;
class ScreenManager;
class SessionManager;
class SettingsManager;
class UIManager;
class ZoningBarManager;
}  // namespace Vexlo::Tech
class Ball;
class BonusLevelManager;
class CheckpointManager;
class CurrencyManager;
class InventoryController;
class UpgradeSystemManager;
class GameLevelManager;
class MergeManager;

class LevelManager : public engine::Component,
                     public Vexlo::Tech::IManager,
                     public IBallLevelFlow,
                     public ILevelResult {
public:
    static constexpr const char* KEY_ROCKET_LEVEL_SESSION_DATA =
        Vexlo::Tech::StorageKeys::KEY_ROCKET_LEVEL_SESSION_DATA;
    // The fade that hides the ball's move to its checkpoint.
    float m_FadeSeconds = 0.5f;
    float m_FadeHoldSeconds = 0.15f;  // seconds the fade holds black at a checkpoint respawn
    float m_FailScreenDelay = 0.5f;  // seconds from the last life to the fail screen
    // A lost race: seconds of the standings before the fail screen.
    float m_RaceLostScreenDelay = 3.f;
    float m_WinScreenDelay = 1.f;  // seconds from the win to the win screen
    float m_RocketExitDelay = 2.f;  // seconds from the end of a space visit to the return
    static constexpr int GAME_SCENE_INDEX = 1;
    // The tap-to-shoot prompt helps on the first levels only.
    int m_LastLevelWithTapToShoot = 9;

    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnLevelLoaded(const std::any& data);
    // The merge screen's Play: the start prompts show and the first touch may start the level.
    void OnPlayClicked(engine::Object* data);
    void EnableForGameScreen();
    // The first touch after Play starts the level (it may land on a UI element).
    void OnFingerDown(const engine::Finger& finger);
    void StartGame();
    // The player's ball asks for these when it freezes for the bonus aim.
    void ShowTapToShootUI() override;
    void HideTapToShootUI() override;
    void OnPlayerKilled(const std::any& data);
    void HandlePlayerKilled();
    void OnPlayerSpawnedAtCheckpoint(const std::any& data);
    // Heard on OnGameEnd: the level is won.
    void OnBonusComplete(const std::any& data);
    // The race standings fixed the player's place: a won race ends at the finish of its bonus
    // run without being reported twice, a lost one ends here.
    void OnRaceResult(bool won);
    void OnBonusStart(const std::any& data);
    // The in-game restart button: the level counts as failed and the scene reloads.
    void ForceRestart();
    // The refresh button shown after a respawn: the ball breaks on purpose and goes back to its
    // checkpoint while a life is left (the scene reloads otherwise).
    void ForceRefresh();
    void CalculateTotalReward();
    // The score card of the level just won.
    void HandleScoreBoard();
    void T1TestScoreCard();

    // Reward multiples by level number; never below 1.
    float CurrencyMultipleNormalLevels() const {
        return CurrencyMultipleNormalLevels(m_CurrentLevelNumber, Rewards());
    }
    float CurrencyMultipleForRaceLevels() const {
        return CurrencyMultipleForRaceLevels(m_CurrentLevelNumber, Rewards());
    }
    float CurrencyMultipleForPractiveLevels() const {
        return CurrencyMultipleForPractiveLevels(m_CurrentLevelNumber, Rewards());
    }
    static float CurrencyMultipleNormalLevels(int levelNumber, const Earnings& rewards);
    static float CurrencyMultipleForRaceLevels(int levelNumber, const Earnings& rewards);
    static float CurrencyMultipleForPractiveLevels(int levelNumber, const Earnings& rewards);
    // What this level manager pays by (its economy asset, or the defaults).
    const Earnings& Rewards() const { return Earnings::Or(m_Earnings); }

    // What a level pays, from what was done in it.
    struct RewardInputs {
        int LevelNumber = 1;
        int Coins = 0;
        bool IsPracticeLevel = false;
        int GoalsCompleted = 0;
        int RocketCoins = 0;
        int BallLevel = 0;
    };
    // The terms of the sum, each already truncated.
    struct RewardTerms {
        float Multiple = 1.f;  // CurrencyMultipleNormalLevels
        int Practice = 0;
        int Coins = 0;
        int Rocket = 0;
        int Ball = 0;
        int Total = 0;
    };
    static RewardTerms RewardTermsFor(const RewardInputs& in, const Earnings& rewards);
    static int TotalRewardFor(const RewardInputs& in, const Earnings& rewards) {
        return RewardTermsFor(in, rewards).Total;
    }
    // The score card rows for a level's result, in the order they are shown.
    static std::vector<Scoreboard::Config> ScoreCardRows(const RewardInputs& in, const Earnings& rewards);

    // Coins picked up in this level; the player's ball adds to it.
    int CoinObtainedInLevel() const override { return m_CoinObtainedInLevel; }
    void SetCoinObtainedInLevel(int value) override { m_CoinObtainedInLevel = value; }
    // The level's reward, computed at the end.
    int TotalReward() const override { return m_TotalReward; }

    bool IsGameOver() const { return m_IsGameOver; }
    bool IsCheckpointSpawnInProgress() const { return m_IsCheckpointSpawnInProgress; }
    int CurrentLevelNumber() const override { return m_CurrentLevelNumber; }
    bool IsReadyToStart() const { return m_IsReadyToStart; }
    bool HasGameStarted() const { return m_HasGameStarted; }
    const std::vector<Scoreboard::Config>& ScoreCard() const { return m_ScoreCard; }

private:
    void StartCheckpointRespawn();
    void StoreRocketCoins();
    void StartBallFromCheckpoint();
    Ball* PlayerBall();
    void ShowScreen(Vexlo::Tech::Bindings::GameCanvasScreenTypes type, float seconds);
    void ShowRefreshButton(bool shown);
    void ShowControlPrompt(bool shown);
    RewardInputs CurrentRewardInputs() const;
    void LogOutcome(const char* result) const;
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    engine::Ref<engine::CanvasGroup> m_TransitionCanvasGroup;
    engine::Ref<engine::GameObject> m_Onboarding_OriginalControl;
    engine::Ref<engine::GameObject> m_Onboarding_NewControl;
    engine::Ref<engine::Transform> m_ArrowTransform;
    engine::Ref<engine::GameObject> m_DragToStartUI;
    engine::Ref<engine::GameObject> m_TapToShootUI;
    engine::Ref<MergeManager> m_MergeManager;
    engine::Ref<Scoreboard> m_Scoreboard;
    engine::Ref<engine::GameObject> m_BonusLevelEffect;
    engine::Ref<engine::GameObject> m_PracticeLevelEffect;
    engine::Ref<BonusLevelManager> m_PracticeManager;
    engine::Ref<engine::Camera> m_MainCam;

    bool m_HasGameStarted = false;
    bool m_IsReadyToStart = false;
    // The control-style experiment's treatment T1 (the new control style).
    bool IS_ABTEST_CONTROLSTYLE_T1 = false;
    engine::Ref<Vexlo::Tech::ABTestManager> m_ABTestManager;
    // Practice goals met in this level, taken from the practice manager when the level ends.
    int m_GoalsCompleted = 0;
    std::vector<Scoreboard::Config> m_ScoreCard;

    int m_CoinObtainedInLevel = 0;
    int m_TotalReward = 0;
    bool m_IsPracticeLevel = false;
    bool m_IsGameOver = false;
    bool m_RaceReported = false;
    bool m_IsCheckpointSpawnInProgress = false;
    int m_CurrentLevelNumber = 0;
    bool m_IsRocketLevel = false;
    bool m_IsReturningFromRocketLevel = false;
    int m_RocketLevelCoins = 0;
    bool m_IsAILevel = false;
    bool m_IsBonusLevel = false;

    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<Vexlo::Tech::UIManager> m_UIManager;
    engine::Ref<Vexlo::Tech::SettingsManager> m_SettingsManager;
    engine::Ref<Vexlo::Tech::ZoningBarManager> m_ZoningBarManager;
    std::vector<engine::Subscription> m_Subscriptions;  // while enabled
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<UpgradeSystemManager> m_UpgradeSystemManager;
    engine::Ref<InventoryController> m_InventoryController;
    engine::Ref<Vexlo::Tech::ScreenManager> m_ScreenManager;
    engine::Ref<Vexlo::Tech::SessionManager> m_SessionManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Ref<CheckpointManager> m_CheckpointManager;
    // The game root's ball (the scene's ball when none is set).
    engine::Ref<Ball> m_PlayerBall;
    engine::AssetRef<Earnings> m_Earnings;
};
