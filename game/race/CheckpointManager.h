#pragma once
// Checkpoints and lives of the game scene: records how far each ball got along the level's
// checkpoints (per run, in the session), answers where a ball respawns, and holds the lives on
// the life panel. Respawn points never move backwards and an entry from another level yields the
// level start.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/ball/IBallCheckpoints.h"
#include "game/framework/IManager.h"
#include "game/framework/ISessionData.h"
#include "game/framework/StorageKeys.h"
#include "game/race/CheckpointInfo.h"

namespace engine {
class Transform;
}
namespace Vexlo::Tech {
class EventManager;
class IGameController;
class SessionManager;
}  // namespace Vexlo::Tech
class Checkpoint;
class LifeUIPanel;

// The per-run respawn points: ball key to its latest checkpoint.
struct CheckpointData : Vexlo::Tech::ISessionData {
    std::map<std::string, CheckpointInfo> BallKeyToCheckPointInfoDict;
};

class CheckpointManager : public engine::Component, public Vexlo::Tech::IManager, public IBallCheckpoints {
public:
    static constexpr const char* CheckpointManager_Session_Key =
        Vexlo::Tech::StorageKeys::CHECKPOINT_MANAGER_SESSION_KEY;
    // The player's ball's key in the respawn map.
    static constexpr const char* PLAYER_BALL_KEY = "Player_Ball";

    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelLoaded(const std::any& data);
    // Registers a checkpoint of the level being built; its OrderedIndex is its place, from 1.
    void AddCheckpoint(Checkpoint* checkpoint);
    // Records `checkpoint` as `ballKey`'s respawn point unless the ball already has this one or
    // a later one; true when recorded.
    bool ReachedCheckpoint(const std::string& ballKey, Checkpoint* checkpoint);
    // Where `ballKey` respawns: its checkpoint in this level, else the level start (false, with
    // the origin, when it has no checkpoint and no life is left).
    bool TryGetCheckpointPos(const std::string& ballKey, engine::Vec3& checkpointPos) const override;
    // The ball reports it was placed at its checkpoint: spends a life, raises the bus event.
    void SpawnedAtCheckpoint() override;
    bool HasLife() const;
    int lifeCount() const;
    void AddLife() override;
    // Forgets every respawn point of the run (this manager's own copy stays until the next load).
    void ClearCheckpointDict();
    void ShowLifeUIPanel();
    void HideLifeUIPanel();
    // The life item a flying ball copy heads for (null when there is none).
    engine::Transform* GetLatestLifeUITransform() const override;

    static std::string GetKey() { return CheckpointManager_Session_Key; }
    static std::shared_ptr<CheckpointData> DefaultValue() { return std::make_shared<CheckpointData>(); }

    const std::vector<engine::Ref<Checkpoint>>& checkPoints() const { return m_CheckPoints; }
    const CheckpointData& checkpointData() const { return *m_CheckpointData; }
    LifeUIPanel* lifeUIPanel() const { return m_LifeUIPanel.Get(); }
    engine::Vec3 LevelStartSpawnPos() const;

private:
    engine::Ref<LifeUIPanel> m_LifeUIPanel;
    engine::Ref<engine::Transform> m_LevelStartBallSpawnTransform;
    std::vector<engine::Ref<Checkpoint>> m_CheckPoints;
    std::shared_ptr<CheckpointData> m_CheckpointData = DefaultValue();
    engine::Ref<Vexlo::Tech::SessionManager> m_SessionManager;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Subscription m_LevelLoaded;
    Vexlo::Tech::IGameController* m_GameController = nullptr;
    int m_CurrentLevelNumber = 0;
};
