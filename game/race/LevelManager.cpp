/*
 * Drives a level through a few state flags, from loading to its outcome screen or scene switch.
 * OnAwake collects the managers and subscribes; from then on, bus events, touches and the merge
 * screen's Play call the handlers here. m_IsReadyToStart and m_HasGameStarted gate the start,
 * while m_IsGameOver lets the first ending win over later ones. A break leads to a respawn, a fail
 * or, on rocket and bonus levels, an ending of its own. On a win, the reward must be calculated
 * before the score card and the outcome log, since both read the fields it fills. Coins from a
 * rocket level cross the scene switch in the session data.
 */
#include "game/race/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ball/Ball.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Earnings.h"
#include "game/economy/InventoryController.h"
#include "game/economy/UpgradeSystemManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/ZoningBarManager.h"
#include "game/merge/MergeManager.h"
#include "game/practice/BonusLevelManager.h"
#include "game/presentation/ActiveSceneIndex.h"
#include "game/presentation/ScreenManager.h"
#include "game/presentation/SettingsManager.h"
#include "game/presentation/UIManager.h"
#include "game/race/CheckpointManager.h"
#include "game/race/GameManager.h"
#include "game/race/RocketLevelSessionData.h"
#include "game/sdk/ABTestManager.h"

using Vexlo::Tech::Bindings;
using ScreenType = Bindings::GameCanvasScreenTypes;

ENGINE_COMPONENT(LevelManager)

namespace {
// Id of the respawn fade's tweens, so a new break restarts the sequence instead of racing it.
constexpr const char* CHECKPOINT_FADE_TWEEN_ID = "LevelManager.CheckpointFade";

// Drops the fraction towards zero, so 10.9 pays 10. The result must fit an int, since the cast has
// no defined value beyond that range.
int RewardTrunc(double v) {
    return static_cast<int>(std::trunc(v));
}
}  // namespace

void LevelManager::Fields(engine::FieldVisitor& f) {
    f("m_TransitionCanvasGroup", m_TransitionCanvasGroup);
    f("m_PlayerBall", m_PlayerBall);
    f("m_Earnings", m_Earnings);
    f("m_Onboarding_OriginalControl", m_Onboarding_OriginalControl);
    f("m_Onboarding_NewControl", m_Onboarding_NewControl);
    f("m_ArrowTransform", m_ArrowTransform);
    f("m_DragToStartUI", m_DragToStartUI);
    f("m_TapToShootUI", m_TapToShootUI);
    f("m_MergeManager", m_MergeManager);
    f("m_Scoreboard", m_Scoreboard);
    f("m_BonusLevelEffect", m_BonusLevelEffect);
    f("m_PracticeLevelEffect", m_PracticeLevelEffect);
    f("m_PracticeManager", m_PracticeManager);
    f("m_FadeSeconds", m_FadeSeconds, 0.f, 1e6f);
    f("m_FadeHoldSeconds", m_FadeHoldSeconds, 0.f, 1e6f);
    f("m_FailScreenDelay", m_FailScreenDelay, 0.f, 1e6f);
    f("m_RaceLostScreenDelay", m_RaceLostScreenDelay, 0.f, 1e6f);
    f("m_WinScreenDelay", m_WinScreenDelay, 0.f, 1e6f);
    f("m_RocketExitDelay", m_RocketExitDelay, 0.f, 1e6f);
    f("m_LastLevelWithTapToShoot", m_LastLevelWithTapToShoot, 0, 1000000);
}

// References already set on the component win: the merge manager, practice manager and ball are
// looked up only when empty. A missing SDK or game root leaves the matching references null, which
// is why the handlers test them before use.
void LevelManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_UIManager = sdk->GetManager<Vexlo::Tech::UIManager>();
        m_SettingsManager = sdk->GetManager<Vexlo::Tech::SettingsManager>();
        m_ZoningBarManager = sdk->GetManager<Vexlo::Tech::ZoningBarManager>();
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_ScreenManager = sdk->GetManager<Vexlo::Tech::ScreenManager>();
        m_SessionManager = sdk->GetManager<Vexlo::Tech::SessionManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
        m_UpgradeSystemManager = sdk->GetManager<UpgradeSystemManager>();
        m_InventoryController = sdk->GetManager<InventoryController>();
        m_ABTestManager = sdk->GetManager<Vexlo::Tech::ABTestManager>();
        // Without an A/B test manager this is false, which selects the original controls.
        IS_ABTEST_CONTROLSTYLE_T1 = m_ABTestManager && m_ABTestManager->ABTest2() == Vexlo::Tech::Treatment::T1;
    }
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance()) {
        m_CheckpointManager = root->GetManager<CheckpointManager>();
        if (!m_MergeManager) m_MergeManager = root->GetManager<MergeManager>();
        if (!m_PracticeManager) m_PracticeManager = root->GetManager<BonusLevelManager>();
    }
    // The ball comes from the game root only if that root is a GameManager; otherwise it stays
    // empty and PlayerBall() searches the scene on demand.
    if (!m_PlayerBall)
        if (auto* game = dynamic_cast<GameManager*>(Vexlo::Tech::BaseGameManager::Instance()))
            m_PlayerBall = game->PlayerBall.Get();
    if (Vexlo::Tech::SettingsManager* settings = m_SettingsManager.Get()) settings->ShowButton();
    // Managers are awoken after the components were enabled: subscribe now that the bus is known.
    if (isActiveAndEnabled()) OnEnable();
}

void LevelManager::Start() {
    m_MainCam = engine::Camera::main();
}

// Can run before the bus is known and again from OnAwake, so it must tolerate repeated calls.
void LevelManager::OnEnable() {
    Vexlo::Tech::EventManager* bus = m_EventManager.Get();
    // A filled list means the handlers are already registered; going on would register them twice
    // and run each one twice per event. Without a bus nothing is subscribed, not even touches, so
    // a later call can still do the whole job.
    if (!bus || !m_Subscriptions.empty()) return;
    auto& keep = m_Subscriptions;
    keep.push_back(bus->Listen(Bindings::Events::OnPlayerKilled, {this, &LevelManager::OnPlayerKilled}));
    keep.push_back(bus->Listen(Bindings::Events::OnPlayerSpawnedAtCheckpoint,
                               {this, &LevelManager::OnPlayerSpawnedAtCheckpoint}));
    // The end of the game and the end of a bonus run share one handler, which treats both as a
    // win.
    keep.push_back(bus->Listen(Bindings::Events::OnGameEnd, {this, &LevelManager::OnBonusComplete}));
    keep.push_back(bus->Listen(Bindings::Events::OnLevelLoaded, {this, &LevelManager::OnLevelLoaded}));
    keep.push_back(bus->Listen(Bindings::Events::OnBonusStart, {this, &LevelManager::OnBonusStart}));
    if (auto* input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>()) {
        // The callback holds a Ref and resolves it at each touch, so it does nothing once the
        // component is gone.
        engine::Ref<LevelManager> self(this);
        keep.push_back(input->Hold(input->OnFingerDown([self](const engine::Finger& finger) {
            if (LevelManager* me = self.Get()) me->OnFingerDown(finger);
        })));
    }
    // The merge manager must be known by now: a later call stops at the guard above and would not
    // add this subscription.
    if (MergeManager* merge = m_MergeManager.Get())
        keep.push_back(merge->OnPlayClicked.Subscribe({this, &LevelManager::OnPlayClicked}));
}

void LevelManager::OnDisable() {
    // Emptying the list gives up the subscriptions and also lets the next OnEnable pass its guard
    // and subscribe again.
    m_Subscriptions.clear();
}

void LevelManager::Update() {
    // The arrow follows the ball only until the level starts; StartGame then hides it.
    if (m_HasGameStarted) return;
    engine::Transform* arrow = m_ArrowTransform.Get();
    engine::Component* ball = m_PlayerBall.Get();
    if (arrow && ball) arrow->SetPosition(ball->transform()->position());
}

// Copies the level's kind and number into fields, which the later handlers read instead of asking
// the level manager again. If there is no config, the practice, AI and bonus flags keep their
// earlier values.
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
    // Entering a rocket level and coming back from one are treated alike: the level is made ready
    // at once, without waiting for Play, and the upgrade button and zoning bar are not offered.
    const bool rocket = m_IsRocketLevel || m_IsReturningFromRocketLevel;
    if (rocket) EnableForGameScreen();
    if (UpgradeSystemManager* upgrades = m_UpgradeSystemManager.Get()) {
        upgrades->Hide(false);
        // The upgrade panel opens from its button between levels (not when a level starts at once).
        if (rocket)
            upgrades->HideButton();
        else
            upgrades->ShowButton();
    }
    if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->ShowCurrencyUI();
    if (!rocket)
        if (Vexlo::Tech::ZoningBarManager* bar = m_ZoningBarManager.Get()) {
            bar->UpdateZoningBar();
            bar->ShowBar();
        }
}

void LevelManager::OnPlayClicked(engine::Object*) {
    EnableForGameScreen();
    if (Vexlo::Tech::ZoningBarManager* bar = m_ZoningBarManager.Get()) bar->HideBar();
    // The bonus test comes first, so a level flagged as both bonus and practice shows only the
    // bonus effect.
    if (m_IsBonusLevel)
        SetShown(m_BonusLevelEffect, true);
    else if (m_IsPracticeLevel)
        SetShown(m_PracticeLevelEffect, true);
}

void LevelManager::EnableForGameScreen() {
    // OnFingerDown ignores touches until this is set, so a touch on the merge screen cannot start
    // the level.
    m_IsReadyToStart = true;
    SetShown(m_DragToStartUI, true);
    ShowControlPrompt(true);
    if (engine::Transform* arrow = m_ArrowTransform.Get()) arrow->gameObject()->SetActive(true);
    engine::Runtime::Get().events().Write("flow").Str("level", "ready to start").Str("controls",
                                                                                 IS_ABTEST_CONTROLSTYLE_T1 ? "B" : "A");
}

void LevelManager::ShowControlPrompt(bool shown) {
    // Showing and hiding pick the object by the same flag, which is set only in OnAwake, so the
    // prompt that was shown is the one that gets hidden.
    SetShown(IS_ABTEST_CONTROLSTYLE_T1 ? m_Onboarding_NewControl : m_Onboarding_OriginalControl, shown);
}

void LevelManager::OnFingerDown(const engine::Finger&) {
    // Drops touches made before the level is ready as well as those after the first one, so
    // StartGame runs once from here.
    if (!m_IsReadyToStart || m_HasGameStarted) return;
    // Set before StartGame, so that listeners of OnGameStart already see HasGameStarted() as true.
    m_HasGameStarted = true;
    StartGame();
}

// Clears away the start prompts and the between-level UI first and triggers OnGameStart last, so
// listeners run when the screen has already changed over.
void LevelManager::StartGame() {
    ShowScreen(ScreenType::GameScreen, 0.f);
    if (m_IsRocketLevel) ShowRefreshButton(false);
    SetShown(m_DragToStartUI, false);
    if (InventoryController* inventory = m_InventoryController.Get()) inventory->HideInventoryIngress(false);
    SetShown(m_PracticeLevelEffect, false);
    // An AI level gets no life panel because a break there fails the level without looking at
    // lives. Its currency display also stays as it was.
    if (!m_IsAILevel) {
        if (CheckpointManager* checkpoints = m_CheckpointManager.Get()) checkpoints->ShowLifeUIPanel();
        if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->HideCurrencyUI();
    }
    if (Vexlo::Tech::SettingsManager* settings = m_SettingsManager.Get()) settings->HideButton();
    ShowControlPrompt(false);
    if (engine::Transform* arrow = m_ArrowTransform.Get()) arrow->gameObject()->SetActive(false);
    if (UpgradeSystemManager* upgrades = m_UpgradeSystemManager.Get()) {
        upgrades->Hide(true);
        upgrades->HideButton();
    }
    if (Vexlo::Tech::ZoningBarManager* bar = m_ZoningBarManager.Get()) bar->HideBar();
    engine::Runtime::Get().events().Write("flow").Str("level", "start").Int("number", m_CurrentLevelNumber);
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->TriggerEvent(Bindings::Events::OnGameStart);
}

void LevelManager::ShowTapToShootUI() {
    // The limit is inclusive: with the default of 9, level 9 still shows the prompt and level 10
    // does not.
    if (m_CurrentLevelNumber <= m_LastLevelWithTapToShoot) SetShown(m_TapToShootUI, true);
}

void LevelManager::HideTapToShootUI() {
    // Can be called at any time, since a missing or already hidden prompt is left alone.
    if (engine::GameObject* prompt = m_TapToShootUI.Get())
        if (prompt->activeSelf()) prompt->SetActive(false);
}

void LevelManager::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Ignores a break that comes after the level has ended, for example during the delay before the
// win screen.
void LevelManager::OnPlayerKilled(const std::any&) {
    if (m_IsGameOver) return;
    HandlePlayerKilled();
}

// Tries the cases in a fixed order: rocket level, bonus level, fail, respawn. The first two return
// early, so neither checkpoints nor lives play a part in them.
void LevelManager::HandlePlayerKilled() {
    Vexlo::Tech::IGameController* controller =
        Vexlo::Tech::VexloSDK::Existing() ? Vexlo::Tech::VexloSDK::Existing()->Controller() : nullptr;
    if (m_IsRocketLevel) {
        // Must come before the scene switch: the coins count lives in this component, and the
        // session is what carries it to the next scene.
        StoreRocketCoins();
        if (controller) controller->CompleteLevel(false, 0);
        if (auto* screens = m_ScreenManager.Get()) screens->SwitchScene(GAME_SCENE_INDEX);
        return;
    }
    // A break on a bonus level ends it as a win, so this returns before the level is reported as
    // failed below.
    if (m_IsBonusLevel) {
        OnBonusComplete({});
        return;
    }
    if (controller) controller->CompleteLevel(false, 0);
    CheckpointManager* checkpoints = m_CheckpointManager.Get();
    // The order matters: the null test protects the HasLife call, and a scene without a checkpoint
    // manager fails at the first break.
    if (m_IsAILevel || !checkpoints || !checkpoints->HasLife()) {
        m_IsGameOver = true;
        if (checkpoints) checkpoints->ClearCheckpointDict();
        LogOutcome("fail");
        ShowScreen(ScreenType::GameOverFailScreen, m_FailScreenDelay);
        return;
    }
    StartCheckpointRespawn();
}

// Fades the cover in, moves the ball while it is opaque, holds, then fades out. With the default
// times this takes 0.5 + 0.15 + 0.5 = 1.15 seconds, and m_IsCheckpointSpawnInProgress stays true
// until the end, which makes ForceRefresh ignore presses meanwhile.
void LevelManager::StartCheckpointRespawn() {
    m_IsCheckpointSpawnInProgress = true;
    // Another break may arrive during a respawn, as OnPlayerKilled does not test the in-progress
    // flag. Both fades carry this id, so the call covers either phase.
    engine::Tweens::Kill(CHECKPOINT_FADE_TWEEN_ID);
    engine::Ref<engine::CanvasGroup> fade = m_TransitionCanvasGroup;
    // Without a canvas group this reads 0 and the setter does nothing, but the tweens still run
    // and the ball still gets its respawn.
    auto get = [fade] { return fade.Get() ? fade.Get()->alpha() : 0.f; };
    auto set = [fade](float a) {
        if (engine::CanvasGroup* g = fade.Get()) g->SetAlpha(a);
    };
    engine::Ref<LevelManager> self(this);
    engine::Tweens::To(get, set, 1.f, m_FadeSeconds)
        .SetId(CHECKPOINT_FADE_TWEEN_ID)
        .OnComplete([self, get, set] {
            // The component may have been destroyed while the fade ran, so it is resolved again
            // before use.
            LevelManager* me = self.Get();
            if (!me) return;
            me->StartBallFromCheckpoint();
            engine::Tweens::To(get, set, 0.f, me->m_FadeSeconds)
                .SetDelay(me->m_FadeHoldSeconds)
                .SetId(CHECKPOINT_FADE_TWEEN_ID)
                .OnComplete([self] {
                    if (LevelManager* m = self.Get()) m->m_IsCheckpointSpawnInProgress = false;
                });
        });
}

// Keeps the ball it finds, so the scene search is not repeated while that reference holds. It can
// still return null, and callers must test for it.
Ball* LevelManager::PlayerBall() {
    // The scene's ball when neither the editor nor the game root gave one.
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

// The refresh button appears only after a respawn; OnBonusStart takes it away again.
void LevelManager::OnPlayerSpawnedAtCheckpoint(const std::any&) {
    ShowRefreshButton(true);
}

void LevelManager::OnBonusStart(const std::any&) {
    ShowRefreshButton(false);
}

void LevelManager::ShowRefreshButton(bool shown) {
    if (Vexlo::Tech::UIManager* ui = m_UIManager.Get()) {
        if (shown)
            ui->ShowGameRefreshButton();
        else
            ui->HideGameRefreshButton();
    }
}

// A win only records that the race was reported and leaves m_IsGameOver false, so that the later
// OnGameEnd can still run OnBonusComplete. A loss ends the level here.
void LevelManager::OnRaceResult(bool won) {
    // Set for both results and before the return, because OnBonusComplete reads it to avoid
    // completing a won race a second time.
    m_RaceReported = true;
    if (won || m_IsGameOver) return;
    m_IsGameOver = true;
    if (CheckpointManager* checkpoints = m_CheckpointManager.Get()) checkpoints->ClearCheckpointDict();
    LogOutcome("fail");
    // Uses its own, longer delay (3 seconds by default against 0.5 for a break), so the standings
    // stay visible first.
    ShowScreen(ScreenType::GameOverFailScreen, m_RaceLostScreenDelay);
}

void LevelManager::OnBonusComplete(const std::any&) {
    if (m_IsGameOver) return;
    // Set at once rather than after the delay, so a break or a second end event in between cannot
    // produce another outcome.
    m_IsGameOver = true;
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    // A race reports its own outcome; its level is completed once.
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr;
        controller && !m_RaceReported)
        controller->CompleteLevel(true, 0);
    if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->ShowCurrencyUI();
    if (CheckpointManager* checkpoints = m_CheckpointManager.Get()) checkpoints->ClearCheckpointDict();
    engine::Ref<LevelManager> self(this);
    // A rocket level shows no score card or success screen of its own. Its coins are handed over
    // and paid as part of the next level's reward.
    if (m_IsRocketLevel) {
        engine::Tweens::DelayedCall(m_RocketExitDelay, [self] {
            LevelManager* me = self.Get();
            if (!me) return;
            // Reads the count when the delay is over, so coins added during the wait are included.
            me->StoreRocketCoins();
            if (auto* screens = me->m_ScreenManager.Get()) screens->SwitchScene(GAME_SCENE_INDEX);
        });
        return;
    }
    engine::Tweens::DelayedCall(m_WinScreenDelay, [self] {
        LevelManager* me = self.Get();
        if (!me) return;
        // Must run first: it fills the goals and rocket coins that the score card reads, and the
        // total that LogOutcome writes.
        me->CalculateTotalReward();
        me->HandleScoreBoard();
        me->LogOutcome("win");
        me->ShowScreen(me->m_IsPracticeLevel ? ScreenType::GameOverSuccessPractice
                                             : ScreenType::GameOverSuccessScreen,
                       0.f);
    });
}

void LevelManager::ForceRestart() {
    if (m_IsGameOver) return;
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr)
        controller->CompleteLevel(false, 0);
    m_IsGameOver = true;
    LogOutcome("restart");
    if (CheckpointManager* checkpoints = m_CheckpointManager.Get()) checkpoints->ClearCheckpointDict();
    // Stops running tweens before the scene is reloaded, so a respawn fade does not carry on into
    // the switch.
    engine::Tweens::KillAll();
    if (auto* screens = m_ScreenManager.Get()) screens->SwitchScene(Vexlo::Tech::ActiveSceneIndex());
}

void LevelManager::ForceRefresh() {
    // A refresh during a respawn would break the ball again before it is back in play, so it is
    // ignored until the fade ends.
    if (m_IsGameOver || m_IsCheckpointSpawnInProgress) return;
    if (Ball* ball = PlayerBall()) ball->ForceKill();
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr)
        controller->CompleteLevel(false, 0);
    CheckpointManager* checkpoints = m_CheckpointManager.Get();
    // Applies the same test as HandlePlayerKilled, but with no life left it reloads the scene
    // straight away instead of showing the fail screen.
    if (m_IsAILevel || !checkpoints || !checkpoints->HasLife()) {
        m_IsGameOver = true;
        LogOutcome("fail");
        if (checkpoints) checkpoints->ClearCheckpointDict();
        engine::Tweens::KillAll();
        if (auto* screens = m_ScreenManager.Get()) screens->SwitchScene(Vexlo::Tech::ActiveSceneIndex());
        return;
    }
    StartCheckpointRespawn();
}

// Wraps the coins in a shared object under a fixed key; CalculateTotalReward takes them out with
// the same key and type. Without a session manager the coins are not kept.
void LevelManager::StoreRocketCoins() {
    if (Vexlo::Tech::SessionManager* session = m_SessionManager.Get()) {
        auto data = std::make_shared<RocketLevelSessionData>();
        data->Coins = m_CoinObtainedInLevel;
        session->AddDataToSession(KEY_ROCKET_LEVEL_SESSION_DATA, data);
    }
}

void LevelManager::ShowScreen(ScreenType type, float seconds) {
    Vexlo::Tech::UIManager* ui = m_UIManager.Get();
    if (!ui) return;
    // A zero or negative delay shows the screen immediately, without scheduling anything.
    if (seconds <= 0.f)
        ui->ShowCanvasScreen(type);
    else
        ui->ShowCanvasScreenAfter(type, seconds);
}

// The reward is still 0 here unless CalculateTotalReward has run, so the fail and restart paths
// log no reward.
void LevelManager::LogOutcome(const char* result) const {
    engine::Runtime::Get()
        .events()
        .Write("outcome")
        .Str("result", result)
        .Int("level", m_CurrentLevelNumber)
        .Int("coins", m_CoinObtainedInLevel)
        .Int("reward", m_TotalReward);
}

float LevelManager::CurrencyMultipleNormalLevels(int n, const Earnings& rewards) {
    return rewards.NormalLevels.At(n);
}

float LevelManager::CurrencyMultipleForRaceLevels(int n, const Earnings& rewards) {
    return rewards.RaceLevels.At(n);
}

float LevelManager::CurrencyMultipleForPractiveLevels(int n, const Earnings& rewards) {
    // The first step counts from the level after `Every`, not at it.
    Earnings::LevelMultiple m = rewards.PracticeLevels;
    // m is a copy, so the economy asset stays unchanged. With Every at 5, level 5 is worked out
    // with 6, while level 6 uses 5 again.
    if (n <= m.Every) ++m.Every;
    return m.At(n);
}

// Truncates each term by itself, so the order of rounding affects the pay. Take a practice
// multiple of 1, 3 goals at 10 bills, a normal multiple of 1.5, 7 coins and 5 rocket coins at 1
// bill, and ball level 3 with a multiplier of 0.25. Practice is 30, coins 10.5 become 10, rocket
// 7.5 becomes 7, the ball adds 0.25 * 3 * 40 = 30, and the total is 77.
LevelManager::RewardTerms LevelManager::RewardTermsFor(const RewardInputs& in, const Earnings& rewards) {
    RewardTerms t;
    if (in.IsPracticeLevel)
        t.Practice = RewardTrunc(double(CurrencyMultipleForPractiveLevels(in.LevelNumber, rewards)) *
                                 (in.GoalsCompleted * rewards.BillsPerGoal));
    // Applies to coins and rocket coins only; the goals were already scaled by the practice
    // multiple.
    t.Multiple = CurrencyMultipleNormalLevels(in.LevelNumber, rewards);
    const double m = t.Multiple;
    t.Coins = RewardTrunc(m * (double(in.Coins) * rewards.BillsPerCoins));
    t.Rocket = RewardTrunc(m * (double(rewards.BillsPerCoins) * in.RocketCoins));
    // Rocket coins are left out of the base, so the ball level bonus does not raise them.
    const int base = t.Practice + t.Coins;
    t.Ball = RewardTrunc(double(rewards.BallLevelMultiplier) * in.BallLevel * base);
    t.Total = t.Ball + base + t.Rocket;
    return t;
}

// Builds its amounts from the same terms as the total, so card and payout share one rounding. The
// order of the pushes is the order of display.
std::vector<Scoreboard::Config> LevelManager::ScoreCardRows(const RewardInputs& in, const Earnings& rewards) {
    const RewardTerms t = RewardTermsFor(in, rewards);
    std::vector<Scoreboard::Config> rows;
    // The coin row has no condition, so the card has at least one row even when no coins were
    // picked up.
    rows.push_back({Scoreboard::Element::Coin, "COINS", "x" + std::to_string(in.Coins), t.Coins, ""});
    if (in.IsPracticeLevel)
        rows.push_back({Scoreboard::Element::Goal, "OBJECTIVES", "x" + std::to_string(in.GoalsCompleted),
                        t.Practice, ""});
    // The sub value is the bonus in percent: ball level 2 with a multiplier of 0.25 gives 0.25 * 2
    // * 100, shown as "+50%".
    if (in.BallLevel > 1)
        rows.push_back(
            {Scoreboard::Element::Ball, "BALL LEVEL", "LVL " + std::to_string(in.BallLevel), t.Ball,
             "+" + std::to_string(RewardTrunc(double(rewards.BallLevelMultiplier) * in.BallLevel * 100)) +
                 "%"});
    if (in.RocketCoins > 0)
        rows.push_back(
            {Scoreboard::Element::Rocket, "SPACE VISIT", "x" + std::to_string(in.RocketCoins), t.Rocket, ""});
    return rows;
}

// Gathers the fields into one value, so the total and the card are computed from equal inputs. The
// goals and rocket coins are up to date only after CalculateTotalReward has read them.
LevelManager::RewardInputs LevelManager::CurrentRewardInputs() const {
    RewardInputs in;
    in.LevelNumber = m_CurrentLevelNumber;
    in.Coins = m_CoinObtainedInLevel;
    in.IsPracticeLevel = m_IsPracticeLevel;
    in.GoalsCompleted = m_GoalsCompleted;
    in.RocketCoins = m_IsReturningFromRocketLevel ? m_RocketLevelCoins : 0;
    // Without a merge manager the ball level stays 0, which gives no ball bonus and no ball row.
    if (const MergeManager* merge = m_MergeManager.Get())
        in.BallLevel = merge->GetCurrentHighestLevelNumber();
    return in;
}

void LevelManager::HandleScoreBoard() {
    T1TestScoreCard();
}

void LevelManager::T1TestScoreCard() {
    // Kept in a member so that ScoreCard() can return the rows later; they are built and logged
    // even when the scene has no scoreboard.
    m_ScoreCard = ScoreCardRows(CurrentRewardInputs(), Rewards());
    engine::EventLog& log = engine::Runtime::Get().events();
    for (const Scoreboard::Config& row : m_ScoreCard)
        log.Write("scorecard")
            .Str("title", row.Title)
            .Str("value", row.Value)
            .Str("sub", row.SubValue)
            .Int("currency", row.CurrencyValue);
    if (Scoreboard* board = m_Scoreboard.Get()) board->BuildScoreboardAndShow(m_ScoreCard);
}

void LevelManager::CalculateTotalReward() {
    // Cleared first, so a missing session entry counts as no rocket coins instead of leaving an
    // older number.
    m_RocketLevelCoins = 0;
    // Reading the entry also removes it from the session, so the coins of one rocket visit are
    // paid once. A second call would find nothing and give a total without them.
    if (m_IsReturningFromRocketLevel)
        if (Vexlo::Tech::SessionManager* session = m_SessionManager.Get())
            if (auto data = session->GetAndRemoveDataFromSession<RocketLevelSessionData>(
                    KEY_ROCKET_LEVEL_SESSION_DATA))
                m_RocketLevelCoins = data->Coins;
    if (const BonusLevelManager* practice = m_PracticeManager.Get()) m_GoalsCompleted = practice->m_GoalsCompleted;
    // Comes after the rocket coins and goals are set, because CurrentRewardInputs reads both from
    // the members.
    m_TotalReward = TotalRewardFor(CurrentRewardInputs(), Rewards());
    engine::EventLog::Line line = engine::Runtime::Get().events().Write("reward");
    line.Int("level", m_CurrentLevelNumber).Int("coins", m_CoinObtainedInLevel).Int("total", m_TotalReward);
    if (m_IsPracticeLevel)
        line.Int("goals", m_GoalsCompleted).Num("multiplier", CurrencyMultipleForPractiveLevels());
}
