#pragma once
// The game scene's root: the registry of the scene managers (BaseGameManager) that also owns the
// player's ball, the AI balls and the aiming input canvas. When a level is built it picks the
// starting camera and either shows the merge screen or, for the rocket level and its exit,
// starts the ball at once; the merge screen's Play starts the ball and switches to the level's
// playing camera.
#include <any>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/IStateBehaviour.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class EventManager;
}
class Ball;
class GameLevelManager;
class HCLevelConfig;
class MergeManager;

class GameManager : public Vexlo::Tech::BaseGameManager {
public:
    // How far the ball is lifted to sit on the rocket.
    float m_RocketBallLift = 4.f;

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool UseTargetBonus() const override { return m_UseTargetBonus; }

    void OnLevelLoaded(const std::any& data);
    void SetStartingCamera();
    void StartGame();
    void OnPlayClicked(engine::Object* data);
    void OnBallStateChange(Ball* ball, Vexlo::Tech::StateClass oldState, std::type_index newState);
    // Called while a level is built: each AI ball goes to the spawn point of its index. More AI
    // balls than spawn points is a content error.
    void SpawnAIBalls(const std::vector<engine::GameObject*>& aIBalls);

    bool HasGameStarted() const { return m_HasGameStarted; }
    bool IsPlayingRocketLevel() const { return m_IsPlayingRocketLevel; }
    bool IsExitingRocketLevel() const { return m_IsExitingRocketLevel; }
    engine::Canvas* InputCanvas() const { return m_InputCanvas.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& AIBalls() const { return m_AIBalls; }

    // The player's ball, editor-set.
    engine::Ref<Ball> PlayerBall;
    // Parent of the built level.
    engine::Ref<engine::Transform> RopeSolverTransform;

protected:
    void OnAwake() override;

private:
    MergeManager* Merge() const;

    std::vector<engine::Ref<engine::GameObject>> m_AIBalls;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Ref<engine::Canvas> m_InputCanvas;
    std::vector<engine::Ref<engine::Transform>> m_AIBallSpawnPoints;
    // The bonus aim switches to the BonusAim camera; off keeps the playing camera.
    bool m_UseTargetBonus = false;
    engine::Ref<MergeManager> m_MergeManager;
    engine::Ref<engine::GameObject> m_InGameRocket;
    HCLevelConfig* m_CurrentLevelConfig = nullptr;
    bool m_HasGameStarted = false;
    bool m_IsPlayingRocketLevel = false;
    bool m_IsExitingRocketLevel = false;
    std::vector<engine::Subscription> m_Subscriptions;  // while enabled
};
