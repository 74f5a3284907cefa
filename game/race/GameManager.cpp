/*
 * Takes the game scene from a freshly built level to a ball that accepts input. OnAwake gathers
 * the managers and the ball, then three events drive the rest: level loaded, Play clicked and a
 * change of ball state. Rocket levels and the return from them go straight to StartGame, while
 * other levels wait on the merge screen. The level build reaches this object through hooks that
 * look up the scene root at each call.
 */
#include "game/race/GameManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/ai/AIBall.h"
#include "game/ball/Ball.h"
#include "game/ball/BallInputRule.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/merge/MergeManager.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/race/RaceManager.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(GameManager)

namespace {

// Null when there is no scene root or the root is another kind of BaseGameManager, so both hooks
// check the result.
GameManager* SceneRoot() {
    return dynamic_cast<GameManager*>(Vexlo::Tech::BaseGameManager::Instance());
}

// The level build parents its root under the game root's RopeSolverTransform and hands it the
// AI balls it made.
const bool gameRootBuildHooksInstalled = [] {
    // Runs during static initialisation; the constant exists only to trigger it. The hooks capture
    // nothing and find the root when called, because no scene object can be relied on this early
    // and the root may change with the scene.
    LevelBuildHooks& hooks = LevelBuildHooks::Get();
    hooks.levelParent = []() -> engine::Transform* {
        GameManager* root = SceneRoot();
        return root ? root->RopeSolverTransform.Get() : nullptr;
    };
    hooks.spawnAIBalls = [](const std::vector<engine::GameObject*>& aiInstances) {
        if (GameManager* root = SceneRoot()) root->SpawnAIBalls(aiInstances);
    };
    return true;
}();

void LogFlow(const char* what) {
    engine::Runtime::Get().events().Write("flow").Str("game", what);
}

}  // namespace

void GameManager::Fields(engine::FieldVisitor& f) {
    BaseGameManager::Fields(f);
    f("RopeSolverTransform", RopeSolverTransform);
    // The data key is "Ball" although the member is PlayerBall; the two names need not match, but
    // the key must match the scene data.
    f("Ball", PlayerBall);
    f("m_InputCanvas", m_InputCanvas);
    f("m_AIBallSpawnPoints", m_AIBallSpawnPoints);
    f("UseTargetBonus", m_UseTargetBonus);
    f("m_MergeManager", m_MergeManager);
    f("m_InGameRocket", m_InGameRocket);
    f("m_RocketBallLift", m_RocketBallLift, 0.f, 1e6f);
}

void GameManager::OnAwake() {
    m_HasGameStarted = false;
    // The aiming canvas waits for the ball to be started: a finger on the merge board must not
    // draw the stick.
    if (engine::Canvas* canvas = m_InputCanvas.Get()) canvas->SetEnabled(false);
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
    }
    // Editor-set references win and the lookups fill only empty ones. Both must be settled before
    // OnEnable is called below, because it skips the subscription of any source that is null.
    if (!m_MergeManager) m_MergeManager = GetManager<MergeManager>();
    if (!PlayerBall) PlayerBall = engine::Runtime::Get().FindObjectOfType<Ball>();
    // The managers registered before this component was enabled: subscribe now.
    if (isActiveAndEnabled()) OnEnable();
}

MergeManager* GameManager::Merge() const {
    return m_MergeManager.Get();
}

void GameManager::OnEnable() {
    // Called by OnAwake as well as on enabling. A filled list means the work is done, and
    // subscribing again would run each handler twice. Without the event manager nothing is
    // subscribed, so the list stays empty and a later call can still do all of it.
    if (!m_Subscriptions.empty() || !m_EventManager) return;
    m_Subscriptions.push_back(
        m_EventManager->Listen(Bindings::Events::OnLevelLoaded, {this, &GameManager::OnLevelLoaded}));
    if (Ball* ball = PlayerBall.Get())
        m_Subscriptions.push_back(ball->OnStateChange.Subscribe({this, &GameManager::OnBallStateChange}));
    if (MergeManager* merge = Merge())
        m_Subscriptions.push_back(merge->OnPlayClicked.Subscribe({this, &GameManager::OnPlayClicked}));
}

void GameManager::OnDisable() {
    // Drops the subscriptions and also empties the list, which is what lets the next OnEnable
    // subscribe again.
    m_Subscriptions.clear();
}

void GameManager::OnLevelLoaded(const std::any&) {
    // The flags and the config must be read before SetStartingCamera, which chooses by them.
    if (GameLevelManager* levels = m_GameLevelManager.Get()) {
        m_CurrentLevelConfig = levels->CurrentLevelConfig();
        m_IsPlayingRocketLevel = levels->IsPlayingRocketLevel();
        m_IsExitingRocketLevel = levels->IsExitingFromRocketLevel();
    }
    SetStartingCamera();
    // These two cases have no merge step, so nobody will click Play: the ball is started here and
    // the merge screen is hidden instead of prepared.
    if (m_IsPlayingRocketLevel || m_IsExitingRocketLevel) {
        StartGame();
        Ball* ball = PlayerBall.Get();
        if (m_IsPlayingRocketLevel) {
            // The lift is added to the current local height: with 4, a ball at height 1 ends at 5.
            if (ball)
                ball->transform()->SetLocalPosition(ball->transform()->localPosition() +
                                                    engine::Vec3(0.f, m_RocketBallLift, 0.f));
            if (engine::GameObject* rocket = m_InGameRocket.Get()) rocket->SetActive(true);
        }
        // Back from a visit, the ball goes on from where it rode the rocket off.
        if (m_IsExitingRocketLevel && ball)
            if (GameLevelManager* levels = m_GameLevelManager.Get())
                if (const auto at = levels->RocketPayload()) {
                    // Sets the world position outright, whatever place the ball had in the new
                    // scene.
                    ball->transform()->SetPosition(*at);
                    engine::EventLog& log = engine::Runtime::Get().events();
                    if (log.enabled()) log.Write("rocket").Str("action", "return").Vec("pos", *at);
                }
        // StartGame has already marked the ball ready; this call repeats it now that the ball
        // stands in its final place.
        if (ball) ball->MarkReadyForGame();
        if (MergeManager* merge = Merge()) merge->HideCompletely();
        if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance()) cameras->ShowLiveViewNow();
        return;
    }
    if (MergeManager* merge = Merge()) merge->OnGameReady();
    LogFlow("merge screen");
}

void GameManager::SetStartingCamera() {
    auto* cameras = Vexlo::Tech::CameraSwitcher::Instance();
    if (!cameras) return;
    // The level's own camera is used at once only when play starts without the merge screen.
    // Otherwise StartingCam is shown, and OnPlayClicked changes to the level's camera later.
    if ((m_IsPlayingRocketLevel || m_IsExitingRocketLevel) && m_CurrentLevelConfig)
        cameras->SetCurrentCamera(m_CurrentLevelConfig->GameStartingCamera);
    else
        cameras->SetCurrentCamera(Bindings::Cameras::StartingCam);
}

void GameManager::StartGame() {
    if (Ball* ball = PlayerBall.Get()) ball->MarkReadyForGame();
    if (engine::Canvas* canvas = m_InputCanvas.Get()) canvas->SetEnabled(true);
    // Set last, so a state change raised while the ball is being marked ready is still ignored by
    // OnBallStateChange; the canvas is switched on directly above.
    m_HasGameStarted = true;
    LogFlow("ball ready");
}

void GameManager::OnPlayClicked(engine::Object*) {
    StartGame();
    // A level without a config falls back to the Default camera.
    if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance())
        cameras->SwitchCameraPermanent(m_CurrentLevelConfig ? m_CurrentLevelConfig->GameStartingCamera
                                                            : Bindings::Cameras::Default);
}

void GameManager::OnBallStateChange(Ball*, Vexlo::Tech::StateClass, std::type_index newState) {
    // Before the start the canvas must stay off for the merge board, whatever state the ball
    // enters.
    if (!m_HasGameStarted) return;
    engine::Canvas* canvas = m_InputCanvas.Get();
    if (!canvas) return;
    // BallInputRule decides from the new state alone; the old one plays no part.
    switch (BallInputRule::OnEnter(newState)) {
        case BallInputRule::Change::Disable:
            canvas->SetEnabled(false);
            break;
        case BallInputRule::Change::Enable:
            canvas->SetEnabled(true);
            break;
        case BallInputRule::Change::EnableIfOff:
            if (!canvas->enabled()) canvas->SetEnabled(true);
            break;
        case BallInputRule::Change::Keep:
            break;
    }
}

void GameManager::SpawnAIBalls(const std::vector<engine::GameObject*>& aIBalls) {
    // Checked before anything changes: 3 balls with 2 points throw while every ball is still
    // unmoved and the old list intact. Spare points are fine.
    if (aIBalls.size() > m_AIBallSpawnPoints.size())
        throw engine::ContentError("scenes/game.json", "/GameManager/m_AIBallSpawnPoints",
                                   "a spawn point for each of the level's " + std::to_string(aIBalls.size()) +
                                       " AI balls (it has " + std::to_string(m_AIBallSpawnPoints.size()) +
                                       ")");
    if (!aIBalls.empty())
        if (RaceManager* race = GetManager<RaceManager>()) race->CheckRacerNamesAndFlags();
    // The list describes one level, so each build replaces it.
    m_AIBalls.clear();
    for (size_t i = 0; i < aIBalls.size(); ++i) {
        engine::GameObject* ai = aIBalls[i];
        // A null entry is skipped but keeps its index: in a list of ball, null, ball, the last one
        // goes to the third point and is named AIBall3.
        if (!ai) continue;
        // An empty spawn reference leaves the ball where it was built; it is still named and
        // listed.
        if (engine::Transform* point = m_AIBallSpawnPoints[i].Get())
            ai->transform()->SetPosition(point->position());
        // Each computer ball gets its own name in the event log.
        if (auto* ball = ai->GetComponentInChildren<AIBall>())
            ball->gameObject()->name = "AIBall" + std::to_string(i + 1);
        m_AIBalls.emplace_back(ai);
    }
}
