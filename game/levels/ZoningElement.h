#pragma once
// A level marker of the map bar: three looks (waiting, current, done), the level number, and an
// icon for a race, a practice or a bonus level that turns into a tick once the level is done.
// The current marker pulses.
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"
#include "engine/tween/Tween.h"
#include "game/levels/IZoningElement.h"

namespace engine {
class Text;
}

namespace Vexlo::Tech {

class ZoningElement : public IZoningElement {
public:
    enum class LevelType { Nothing = 0, AI = 1, Practice = 2, Bonus = 3 };

    float m_HighlightScale = 1.1f;  // scale of the current level's marker
    float m_HighlightSeconds = 0.5f;  // seconds the marker takes to grow
    void Fields(engine::FieldVisitor& f) override;
    void OnDestroy() override;

    void Init(int levelNumber) override;
    void Inactive() override;
    void Highlight() override;
    void Active() override;
    void SwitchIcon() override;
    void ResetScale() override;
    void MarkLevelTypeAs(LevelType type) { m_LevelType = type; }

    LevelType levelType() const { return m_LevelType; }

private:
    void ShowTypeIcons(bool complete);
    void StopScaleTween();
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown);

    engine::Ref<engine::GameObject> m_Inactive;
    engine::Ref<engine::GameObject> m_Active;
    engine::Ref<engine::GameObject> m_Highlight;
    bool m_ShouldDisplayLevelNumber = true;
    engine::Ref<engine::Text> m_LevelNumber;
    engine::Ref<engine::GameObject> m_AIRaceIcon;
    engine::Ref<engine::GameObject> m_PracticeIcon;
    engine::Ref<engine::GameObject> m_BonusIcon;
    engine::Ref<engine::GameObject> m_CompleteIcon;
    LevelType m_LevelType = LevelType::Nothing;
    engine::Tween m_ScaleTween;
};

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::ZoningElement::LevelType, Nothing, AI, Practice, Bonus)
