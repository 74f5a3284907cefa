#pragma once
// Decides, on every load of the game scene, whether this load is a space visit (a rocket was
// ridden) or the return from one, and which side level the visit plays: its own level list, its
// own saved progress counter, advanced by each visit that succeeds.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "game/levels/IRocketLevelHelper.h"

class LevelListSO;
namespace Vexlo::Tech {
class DBManager;
class SessionManager;
}  // namespace Vexlo::Tech

class RocketLevelHelper : public engine::Component, public IRocketLevelHelper {
public:
    static constexpr const char* DB_KEY = "RocketLevelHelper_Key";
    static constexpr const char* SUB_LEVEL_TYPE = "rocket";

    struct Payload {
        int CurrentLevelNumber = 1;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    void OnSceneLoaded(int mainLevelNumber) override;
    bool IsRocketLevelEligible() const override { return m_IsRocketLevelEligible; }
    bool IsExitingFromRocketLevel() const override { return m_IsExitingFromRocketLevel; }
    std::shared_ptr<HCLevelConfig> CurrentLevelConfig() const override { return m_CurrentLevelConfig; }
    std::optional<engine::Vec3> RocketBallPosition() const override { return m_RocketBallPosition; }
    void CompleteLevel(bool success) override;

    bool IsEligible() const { return m_IsRocketLevelEligible; }
    bool IsExiting() const { return m_IsExitingFromRocketLevel; }
    int CurrentLevelNumber() const { return m_CurrentPayload.CurrentLevelNumber; }

    engine::AssetRef<LevelListSO> m_RocketLevelListSO;
    int m_LevelsToLoopFrom = 1;

private:
    // The saved counter, clamped to a level number the list can loop to.
    Payload ReadPayload() const;
    Vexlo::Tech::SessionManager* Session() const;
    Vexlo::Tech::DBManager* DB() const;

    Payload m_CurrentPayload;
    bool m_IsRocketLevelEligible = false;
    int m_MainLevelNumber = 1;
    std::shared_ptr<HCLevelConfig> m_CurrentLevelConfig;
    bool m_IsExitingFromRocketLevel = false;
    std::optional<engine::Vec3> m_RocketBallPosition;
};
