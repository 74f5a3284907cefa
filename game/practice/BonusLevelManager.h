#pragma once
// The practice level manager: on a practice level it shows the instruction text and a row of
// goal markers, and once Play is pressed the in-level overlay. Every OnGoalComplete ticks the
// next marker with a vignette flash, a moment of slow motion and a light tap, and counts the
// goal; the level flow pays the count at the end (goals x BILLS_PER_GOAL x the practice
// multiple). A scene manager of the game root.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/framework/IManager.h"

namespace engine {
class Canvas;
class MeshRenderer;
class Text;
}  // namespace engine
namespace Vexlo::Tech {
class EventManager;
class HapticManager;
class TimeManager;
}  // namespace Vexlo::Tech
class GameLevelManager;
class HCLevelConfig;
class MergeManager;
class PracticeGoalUI;

class BonusLevelManager : public engine::Component, public Vexlo::Tech::IManager {
public:
    // The vignette material's strength: 0 off, 1 full.
    static constexpr const char* VIGNETTE_PROPERTY = "_Power";
    float m_FlashSeconds = 0.1f;  // seconds the vignette takes to flash up, and again to fade

    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelLoaded(const std::any& data);
    void OnGoalComplete(const std::any& data);
    void OnGameEnd(const std::any& data);
    void OnPlayClicked(engine::Object* data);

    void SetupPracticeLevel(const HCLevelConfig& levelConfig);
    // Shows the first `number` markers.
    void SetupTargetGoals(int number);
    void ShowMessageText(const std::string& text);

    int GoalsCompleted() const { return m_GoalsCompleted; }
    int NumberOfGoalsToComplete() const { return m_NumberOfGoalsToComplete; }
    bool IsPracticeLevel() const { return m_IsPracticeLevel; }

    engine::Ref<engine::Canvas> m_InLevelCanvas;
    engine::Ref<engine::Text> m_MessageText;
    engine::Ref<MergeManager> m_MergeManager;
    engine::Ref<engine::MeshRenderer> m_Vinette;
    std::vector<engine::Ref<PracticeGoalUI>> m_InLevelPracticeGoalUIs;

    // Goals met so far in this level; read by the level flow.
    int m_GoalsCompleted = 0;

private:
    void FlashVignette();
    void SetVignette(float power);
    float Vignette() const;

    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<Vexlo::Tech::TimeManager> m_TimeManager;
    int m_NumberOfGoalsToComplete = 0;
    bool m_IsPracticeLevel = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
