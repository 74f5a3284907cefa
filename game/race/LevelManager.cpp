#include "game/race/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ball/Ball.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeManager.h"
#include "game/presentation/ActiveSceneIndex.h"
#include "game/presentation/ScreenManager.h"
#include "game/presentation/UIManager.h"
#include "game/race/CheckpointManager.h"
#include "game/race/Earnings.h"
#include "game/race/RocketLevelSessionData.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(LevelManager)

namespace {
// Id of the respawn fade's tweens, so a new break restarts the sequence instead of racing it.
constexpr const char* CHECKPOINT_FADE_TWEEN_ID = "LevelManager.CheckpointFade";

int RewardTrunc(double v) {
    return static_cast<int>(std::trunc(v));
}
}  // namespace

void LevelManager::Fields(engine::FieldVisitor& f) {
    f("m_TransitionCanvasGroup", m_TransitionCanvasGroup);
    f("m_MergeManager", m_MergeManager);
    f("m_PlayerBall", m_PlayerBall);
}

void LevelManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_ScreenManager = sdk->GetManager<Vexlo::Tech::ScreenManager>();
        m_SessionManager = sdk->GetManager<Vexlo::Tech::SessionManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
        m_UIManager = sdk->GetManager<Vexlo::Tech::UIManager>();
    }
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance()) {
        m_CheckpointManager = root->GetManager<CheckpointManager>();
        if (!m_MergeManager) m_MergeManager = root->GetManager<MergeManager>();
    }
}

void LevelManager::OnEnable() {
    if (!m_EventManager)
        if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
            m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
    Vexlo::Tech::EventManager* bus = m_EventManager.Get();
    if (!bus) return;
    bus->StartListening(Bindings::Events::OnPlayerKilled, {this, &LevelManager::OnPlayerKilled});
    bus->StartListening(Bindings::Events::OnPlayerSpawnedAtCheckpoint,
                        {this, &LevelManager::OnPlayerSpawnedAtCheckpoint});
    bus->StartListening(Bindings::Events::OnGameEnd, {this, &LevelManager::OnBonusComplete});
    bus->StartListening(Bindings::Events::OnLevelLoaded, {this, &LevelManager::OnLevelLoaded});
    bus->StartListening(Bindings::Events::OnBonusStart, {this, &LevelManager::OnBonusStart});
}

void LevelManager::OnDisable() {
    Vexlo::Tech::EventManager* bus = m_EventManager.Get();
    if (!bus) return;
    bus->StopListening(Bindings::Events::OnPlayerKilled, {this, &LevelManager::OnPlayerKilled});
    bus->StopListening(Bindings::Events::OnPlayerSpawnedAtCheckpoint,
                       {this, &LevelManager::OnPlayerSpawnedAtCheckpoint});
    bus->StopListening(Bindings::Events::OnGameEnd, {this, &LevelManager::OnBonusComplete});
    bus->StopListening(Bindings::Events::OnLevelLoaded, {this, &LevelManager::OnLevelLoaded});
    bus->StopListening(Bindings::Events::OnBonusStart, {this, &LevelManager::OnBonusStart});
}

void LevelManager::OnLevelLoaded(const std::any&) {
    if (GameLevelManager* levels = m_GameLevelManager.Get()) {
        if (const HCLevelConfig* config = levels->CurrentLevelConfig()) {
            m_IsPracticeLevel = config->IsPracticeLevel;
            m_IsAILevel = config->IsAILevel;
            m_IsBonusLevel = config->IsBonusLevel;
        }
        m_IsRocketLevel = levels->IsPlayingRocketLevel();
        m_IsReturningFromRocketLevel = levels->IsExitingFromRocketLevel();
        m_CurrentLevelNumber = levels->CurrentLevelNumber();
    }
    if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->ShowCurrencyUI();
}

void LevelManager::OnPlayerKilled(const std::any&) {
    if (m_IsGameOver) return;
    HandlePlayerKilled();
}

void LevelManager::HandlePlayerKilled() {
    Vexlo::Tech::IGameController* controller =
        Vexlo::Tech::VexloSDK::Existing() ? Vexlo::Tech::VexloSDK::Existing()->Controller() : nullptr;
    if (m_IsRocketLevel) {
        StoreRocketCoins();
        if (controller) controller->CompleteLevel(false, 0);
        if (auto* screens = m_ScreenManager.Get()) screens->SwitchScene(GAME_SCENE_INDEX);
        return;
    }
    if (m_IsBonusLevel) {
        OnBonusComplete({});
        return;
    }
    if (controller) controller->CompleteLevel(false, 0);
    CheckpointManager* checkpoints = m_CheckpointManager.Get();
    if (m_IsAILevel || !checkpoints || !checkpoints->HasLife()) {
        m_IsGameOver = true;
        if (checkpoints) checkpoints->ClearCheckpointDict();
        if (auto* ui = m_UIManager.Get())
            ui->ShowCanvasScreenAfter(Bindings::GameCanvasScreenTypes::GameOverFailScreen, FAIL_SCREEN_DELAY);
        return;
    }
    StartCheckpointRespawn();
}

void LevelManager::StartCheckpointRespawn() {
    m_IsCheckpointSpawnInProgress = true;
    engine::Tweens::Kill(CHECKPOINT_FADE_TWEEN_ID);
    engine::Ref<engine::CanvasGroup> fade = m_TransitionCanvasGroup;
    auto get = [fade] { return fade.Get() ? fade.Get()->alpha() : 0.f; };
    auto set = [fade](float a) {
        if (engine::CanvasGroup* g = fade.Get()) g->SetAlpha(a);
    };
    engine::Ref<LevelManager> self(this);
    engine::Tweens::To(get, set, 1.f, FADE_SECONDS)
        .SetId(CHECKPOINT_FADE_TWEEN_ID)
        .OnComplete([self, get, set] {
            LevelManager* me = self.Get();
            if (!me) return;
            me->StartBallFromCheckpoint();
            engine::Tweens::To(get, set, 0.f, FADE_SECONDS)
                .SetDelay(FADE_HOLD_SECONDS)
                .SetId(CHECKPOINT_FADE_TWEEN_ID)
                .OnComplete([self] {
                    if (LevelManager* m = self.Get()) m->m_IsCheckpointSpawnInProgress = false;
                });
        });
}

Ball* LevelManager::PlayerBall() {
    // The scene's ball when none is set in the editor.
    if (!m_PlayerBall) m_PlayerBall = engine::Runtime::Get().FindObjectOfType<Ball>();
    return m_PlayerBall.Get();
}

void LevelManager::StartBallFromCheckpoint() {
    if (Ball* ball = PlayerBall()) {
        ball->StartFromCheckpoint();
        return;
    }
    engine::Log::Error("LevelManager: no player ball to start from its checkpoint");
}

void LevelManager::OnPlayerSpawnedAtCheckpoint(const std::any&) {
    if (auto* ui = m_UIManager.Get()) ui->ShowGameRefreshButton();
}

void LevelManager::OnBonusStart(const std::any&) {
    if (auto* ui = m_UIManager.Get()) ui->HideGameRefreshButton();
}

void LevelManager::OnBonusComplete(const std::any&) {
    if (m_IsGameOver) return;
    m_IsGameOver = true;
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr)
        controller->CompleteLevel(true, 0);
    if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->ShowCurrencyUI();
    if (CheckpointManager* checkpoints = m_CheckpointManager.Get()) checkpoints->ClearCheckpointDict();
    engine::Ref<LevelManager> self(this);
    if (m_IsRocketLevel) {
        engine::Tweens::DelayedCall(ROCKET_EXIT_DELAY, [self] {
            LevelManager* me = self.Get();
            if (!me) return;
            me->StoreRocketCoins();
            if (auto* screens = me->m_ScreenManager.Get()) screens->SwitchScene(GAME_SCENE_INDEX);
        });
        return;
    }
    engine::Tweens::DelayedCall(WIN_SCREEN_DELAY, [self] {
        LevelManager* me = self.Get();
        if (!me) return;
        me->CalculateTotalReward();
        if (auto* ui = me->m_UIManager.Get())
            ui->ShowCanvasScreen(Bindings::GameCanvasScreenTypes::GameOverSuccessScreen);
    });
}

void LevelManager::ForceRestart() {
    if (m_IsGameOver) return;
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr)
        controller->CompleteLevel(false, 0);
    m_IsGameOver = true;
    if (CheckpointManager* checkpoints = m_CheckpointManager.Get()) checkpoints->ClearCheckpointDict();
    engine::Tweens::KillAll();
    if (auto* screens = m_ScreenManager.Get()) screens->SwitchScene(Vexlo::Tech::ActiveSceneIndex());
}

void LevelManager::ForceRefresh() {
    if (m_IsGameOver || m_IsCheckpointSpawnInProgress) return;
    if (Ball* ball = PlayerBall()) ball->ForceKill();
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr)
        controller->CompleteLevel(false, 0);
    CheckpointManager* checkpoints = m_CheckpointManager.Get();
    if (m_IsAILevel || !checkpoints || !checkpoints->HasLife()) {
        m_IsGameOver = true;
        if (checkpoints) checkpoints->ClearCheckpointDict();
        engine::Tweens::KillAll();
        if (auto* screens = m_ScreenManager.Get()) screens->SwitchScene(Vexlo::Tech::ActiveSceneIndex());
        return;
    }
    StartCheckpointRespawn();
}

void LevelManager::StoreRocketCoins() {
    if (Vexlo::Tech::SessionManager* session = m_SessionManager.Get()) {
        auto data = std::make_shared<RocketLevelSessionData>();
        data->Coins = m_CoinObtainedInLevel;
        session->AddDataToSession(KEY_ROCKET_LEVEL_SESSION_DATA, data);
    }
}

float LevelManager::CurrencyMultipleNormalLevels(int n) {
    return std::max(1.f, 1.f + 0.25f * static_cast<float>(n / 5));
}

float LevelManager::CurrencyMultipleForRaceLevels(int n) {
    return std::max(1.f, 1.f + 0.5f * static_cast<float>(n / 10));
}

float LevelManager::CurrencyMultipleForPractiveLevels(int n) {
    const int d = n > 10 ? 10 : 11;
    return std::max(1.f, 1.f + 0.66f * static_cast<float>(n / d));
}

int LevelManager::TotalRewardFor(const RewardInputs& in) {
    const double practice = in.IsPracticeLevel
                                ? RewardTrunc(double(CurrencyMultipleForPractiveLevels(in.LevelNumber)) *
                                              (in.GoalsCompleted * Earnings::BILLS_PER_GOAL))
                                : 0;
    const double m = CurrencyMultipleNormalLevels(in.LevelNumber);
    const int coins = RewardTrunc(m * (double(in.Coins) * Earnings::BILLS_PER_COINS));
    const int rocket = RewardTrunc(m * (double(Earnings::BILLS_PER_COINS) * in.RocketCoins));
    const int base = static_cast<int>(practice) + coins;
    const int ball = RewardTrunc(double(Earnings::BALL_LEVEL_MULTIPLIER) * in.BallLevel * base);
    return ball + base + rocket;
}

void LevelManager::CalculateTotalReward() {
    m_RocketLevelCoins = 0;
    if (m_IsReturningFromRocketLevel)
        if (Vexlo::Tech::SessionManager* session = m_SessionManager.Get())
            if (auto data = session->GetAndRemoveDataFromSession<RocketLevelSessionData>(
                    KEY_ROCKET_LEVEL_SESSION_DATA))
                m_RocketLevelCoins = data->Coins;
    RewardInputs in;
    in.LevelNumber = m_CurrentLevelNumber;
    in.Coins = m_CoinObtainedInLevel;
    in.IsPracticeLevel = m_IsPracticeLevel;
    in.RocketCoins = m_RocketLevelCoins;
    in.BallLevel = m_MergeManager ? m_MergeManager->GetCurrentHighestLevelNumber() : 0;
    m_TotalReward = TotalRewardFor(in);
    engine::Runtime::Get()
        .events()
        .Write("reward")
        .Int("level", m_CurrentLevelNumber)
        .Int("coins", m_CoinObtainedInLevel)
        .Int("total", m_TotalReward);
}
