#pragma once
// The missions: the active ones and their counts (saved under "MissionDB"), the panel of mission
// cards opened from its button, collecting a finished mission (its reward through the coin burst,
// a star in the row, a new random mission in its place). Collecting is saved before anything is
// paid, so a run that ends mid-way never pays a mission twice.
#include <any>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "game/economy/MissionListSO.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/StorageKeys.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class DBManager;
class EventManager;
}  // namespace Vexlo::Tech
class CoinCollectEffect;
class IMission;
class MissionRewardsController;
class MissionUIElem;

class MissionManager : public engine::Component, public Vexlo::Tech::IVexloManager {
public:
    static constexpr const char* KEY = Vexlo::Tech::StorageKeys::MISSION_DB;
    // Replacements are drawn from the templates from this id on (the first ones start the game).
    static constexpr int RANDOM_PICK_START = 3;
    float m_CardSpacing = 200.f;  // reference pixels between two mission cards

    struct MissionConfig {
        int EventsCompleted = 0;
        void Fields(engine::FieldVisitor& f);
    };
    struct Payload {
        std::map<int, MissionConfig> ActiveMissionConfigs;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;
    void OnDestroy() override;

    void OpenMissionsUIPanel();
    void CloseMissionsUIPanel();
    bool isPanelOpen() const;
    void ShowButton();
    void HideButton();

    // A mission's new count: kept in the payload and saved.
    void OnMissionCountUpdated(int missionId, int count);
    // The card's collect button: a ready mission pays, scores a star and is replaced.
    void OnCollectButtonPressed(int missionId);

    IMission* LiveMission(int id) const;
    std::vector<int> ActiveIds() const;
    int templateCount() const { return static_cast<int>(m_MissionDB.size()); }
    const std::vector<engine::Ref<MissionUIElem>>& cards() const { return m_SpawnedMissionUICardList; }
    bool isEngaged() const { return m_IsEngaged; }
    // Replacements come from the templates with an id from RANDOM_PICK_START on that are not
    // active: how many there are, and the id of draw number `draw` (0 .. size - 1) among them.
    static int ReplacementPoolSize(const std::vector<int>& active, int templateCount);
    static int PickReplacement(std::vector<int> active, int templateCount, int draw);

private:
    IMission* CreateLiveMission(int id, int count);
    MissionUIElem* CreateCard(IMission& mission, float y, float x);
    engine::Routine Collect(int missionId);
    void SwapMission(int missionId);
    void Save();
    // The missions button shows between levels; play closes the panel and hides it.
    void OnLevelLoaded(const std::any& data);
    void OnGameStart(const std::any& data);

    engine::AssetRef<MissionListSO> m_StartingMissionList;
    engine::AssetRef<MissionListSO> m_RandomMissionList;
    engine::Ref<engine::GameObject> m_MissionUIPanel;
    engine::Ref<engine::Transform> m_MissionListenerParent;
    engine::Ref<engine::Transform> m_MissionCardSpawnParent;
    engine::AssetRef<engine::Template> m_CardTemplate;
    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    engine::Ref<engine::GameObject> m_CoinEffectObject;
    engine::Ref<engine::GameObject> m_CloseButton;
    engine::Ref<engine::GameObject> m_OpenButton;
    engine::Ref<MissionRewardsController> m_RewardBoxController;

    bool m_IsEngaged = false;
    std::vector<engine::AssetRef<engine::Template>> m_MissionDB;
    std::map<int, engine::Ref<IMission>> m_InstantiatedMissions;
    std::vector<engine::Ref<MissionUIElem>> m_SpawnedMissionUICardList;
    Payload m_CurrentPayload;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    std::vector<engine::Subscription> m_Subscriptions;
};
