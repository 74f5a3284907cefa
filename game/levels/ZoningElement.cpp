/*
 * Shows one marker of the level bar as waiting, current or done, with an icon for special levels.
 * The level type is stored beforehand and read when Inactive, Highlight or Active picks the look,
 * so it has to be set first. The endless scale tween belongs to the current look and is held in
 * one handle, which is stopped before a new one starts.
 */
#include "game/levels/ZoningElement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(ZoningElement)

void ZoningElement::Fields(engine::FieldVisitor& f) {
    f("m_Inactive", m_Inactive);
    f("m_Active", m_Active);
    f("m_Highlight", m_Highlight);
    f("m_ShouldDisplayLevelNumber", m_ShouldDisplayLevelNumber);
    f("m_LevelNumber", m_LevelNumber);
    f("m_AIRaceIcon", m_AIRaceIcon);
    f("m_PracticeIcon", m_PracticeIcon);
    f("m_BonusIcon", m_BonusIcon);
    f("m_CompleteIcon", m_CompleteIcon);
    f("m_LevelType", m_LevelType);
    f("m_HighlightScale", m_HighlightScale, 0.f, 1e6f);
    f("m_HighlightSeconds", m_HighlightSeconds, 0.f, 1e6f);
}

void ZoningElement::OnDestroy() {
    // The tween never ends by itself, so it is killed before its transform goes away.
    StopScaleTween();
}

void ZoningElement::SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void ZoningElement::Init(int levelNumber) {
    // With numbers switched off the label keeps the text it already has.
    if (!m_ShouldDisplayLevelNumber) return;
    if (engine::Text* label = m_LevelNumber.Get()) label->SetText(std::to_string(levelNumber));
}

void ZoningElement::Inactive() {
    SetShown(m_Inactive, true);
    SetShown(m_Active, false);
    SetShown(m_Highlight, false);
    ShowTypeIcons(false);
}

void ZoningElement::Highlight() {
    SetShown(m_Inactive, true);
    SetShown(m_Highlight, true);
    SetShown(m_Active, false);
    StopScaleTween();
    engine::Transform* t = transform();
    // The target is relative to the present scale: from 1 it grows to 1.1 in half a second, and
    // Yoyo brings it back in the next half. Starting at 1.1 would give 1.21, so ResetScale should
    // come first.
    m_ScaleTween = engine::Tweens::Scale(t, t->localScale() * m_HighlightScale, m_HighlightSeconds)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetTarget(gameObject());
    ShowTypeIcons(false);
}

void ZoningElement::Active() {
    SetShown(m_Inactive, false);
    SetShown(m_Active, true);
    SetShown(m_Highlight, false);
    StopScaleTween();
    ShowTypeIcons(true);
}

void ZoningElement::ShowTypeIcons(bool complete) {
    if (m_LevelType == LevelType::Nothing) {
        // The bonus icon keeps its state.
        SetShown(m_CompleteIcon, false);
        SetShown(m_AIRaceIcon, false);
        SetShown(m_PracticeIcon, false);
        return;
    }
    // Nothing was handled above and AI and Practice are tested here, which leaves Bonus as the
    // last case.
    const engine::Ref<engine::GameObject>& own = m_LevelType == LevelType::AI         ? m_AIRaceIcon
                                                 : m_LevelType == LevelType::Practice ? m_PracticeIcon
                                                                                      : m_BonusIcon;
    // The type icon and the tick are opposites: a race level shows its race icon while waiting or
    // current, and only the tick once done.
    SetShown(own, !complete);
    SetShown(m_CompleteIcon, complete);
}

void ZoningElement::ResetScale() {
    // The tween is stopped before the scale is set, or it would overwrite the 1 on its next step.
    // Inactive leaves the tween alone, so this call is what ends the pulse of a marker that goes
    // back to waiting.
    StopScaleTween();
    transform()->SetLocalScale(engine::Vec3(1.f));
}

void ZoningElement::SwitchIcon() {
    SetShown(m_AIRaceIcon, true);
}

void ZoningElement::StopScaleTween() {
    if (m_ScaleTween.IsActive()) m_ScaleTween.Kill();
    // An empty handle marks that no tween is held, so stopping twice does no harm.
    m_ScaleTween = {};
}

}  // namespace Vexlo::Tech
