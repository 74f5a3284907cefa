#pragma once
// The race standings of an AI level: names and flags over every racer, the entry panel on Play,
// the computer balls started on the player's first touch, ranking by crossing order (and, for
// those still racing when the player crosses, by how far along they are), the position rows with
// the race reward, and the win or lose panel. On any other level it stays idle.
#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "engine/input/InputSystem.h"
#include "game/economy/Earnings.h"
#include "game/economy/IRaceWinSource.h"
#include "game/framework/Delegate.h"
#include "game/framework/IManager.h"

namespace engine {
class CanvasGroup;
class GameObject;
class NameGenerator;
class Template;
class Text;
class Transform;
struct Finger;
}  // namespace engine
namespace Vexlo::Tech {
class EventManager;
class TimeManager;
}  // namespace Vexlo::Tech

class AIBall;
class Ball;
class CoinCollectEffect;
class CurrencyManager;
class GameLevelManager;
class MergeManager;
class RacerNameFlag;
class RaceUIElem;

class RaceManager : public engine::Component, public Vexlo::Tech::IManager, public IRaceWinSource {
public:
    using OnRaceLevelWon = Vexlo::Tech::Delegate<>;

    // Seconds between the player's crossing and the results.
    float m_ResultsDelay = 1.f;

    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelLoaded(const std::any& data);
    void OnPlayClicked(engine::Object* sender);
    void OnFingerDown(const engine::Finger& finger);

    // Called by the finish line.
    void PlayerCrossFinish();
    void AICrossFinish(AIBall& aiBall);

    RaceUIElem* SpawnRaceUIElem(const std::string& name, const std::string& flag, int posIndex, bool slowShow,
                                int currency, std::function<void()> callback);
    void TweenRacePanel();
    void ClosePanel();

    // Every racer needs a name and a flag: a content error names the scene's field otherwise.
    void CheckRacerNamesAndFlags() const;
    // The race reward shown for a position on level `levelNumber` (first and second only).
    static int RaceReward(int position, int levelNumber, const Earnings& rewards);

    int PlayerPosition() const { return m_PlayerPosition; }
    bool IsAILevel() const { return m_IsAILevel; }
    bool HasAIStarted() const { return m_HasAIStarted; }
    bool HasPlayerCrossedFinish() const { return m_HasPlayerCrossedFinish; }
    // Ranked racers in finishing order.
    const std::vector<engine::Ref<engine::Transform>>& AllRacers() const { return m_AllRacers; }
    const std::vector<engine::Ref<RacerNameFlag>>& NameFlags() const { return m_NameFlags; }

    OnRaceLevelWon OnRaceLevelWonEvent;
    Vexlo::Tech::Delegate<>& RaceLevelWonEvent() override { return OnRaceLevelWonEvent; }

    engine::AssetRef<engine::Template> m_RacerNameFlagTemplate;
    std::vector<engine::AssetRef<engine::NameGenerator>> m_NameGenerator;
    engine::AssetRef<Earnings> m_Earnings;
    std::string m_PlayerFlagSprite;
    std::vector<std::string> m_AIFlags;
    engine::Ref<engine::Transform> m_CanvasParent;
    engine::Ref<engine::GameObject> m_EntryPanel;
    engine::Ref<engine::CanvasGroup> m_EntryPanelGroup;
    engine::Ref<engine::GameObject> m_RaceWinUIPanel;
    engine::Ref<engine::GameObject> m_RaceLoseUIPanel;
    engine::Ref<engine::Text> m_LostPositionText;
    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    engine::Ref<engine::GameObject> m_RacePositionUIHolder;
    engine::AssetRef<engine::Template> m_RaceUIElemTemplate;

private:
    RacerNameFlag* SpawnNameFlag(const std::string& name, const std::string& flag, engine::Transform* target);
    void SetUpRace();
    int CurrentLevelNumber() const;
    void RankAI(AIBall& aiBall, bool slowShow);
    void LogCrossing(const std::string& name, int rank) const;
    void LogStandings() const;
    engine::Routine ShowRewards();
    void FinishWonRace();

    int m_PlayerPosition = 1;
    bool m_HasAIStarted = false;
    bool m_IsAILevel = false;
    bool m_IsGameStarted = false;
    bool m_HasPlayerCrossedFinish = false;
    std::vector<engine::Subscription> m_Subscriptions;  // while enabled
    engine::Ref<Ball> m_PlayerBall;
    std::vector<engine::Ref<AIBall>> m_AIBalls;
    std::set<const AIBall*> m_FinishedAIBalls;
    std::vector<engine::Ref<engine::Transform>> m_AllRacers;
    // Names, flags and shown rewards of the ranked racers, in finishing order.
    struct Standing {
        std::string name;
        int reward = 0;
        bool player = false;
    };
    std::vector<Standing> m_Standings;
    engine::Ref<RacerNameFlag> m_PlayerNameFlag;
    std::vector<engine::Ref<RacerNameFlag>> m_NameFlags;

    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<Vexlo::Tech::TimeManager> m_TimeManager;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Ref<MergeManager> m_MergeManager;
};
