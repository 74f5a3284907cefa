/*
 * Builds the row of level markers and refreshes it, together with the world icons and title, for
 * the current level. Init creates the markers once and hides the bar; UpdateZoningBar then finds
 * the level number, works out the first level of its band and gives each marker a type, a number
 * and a look. Showing the panel is a separate call that refreshes nothing, so the two are used
 * together. The band count drives both the number of markers and the band arithmetic.
 */
#include "game/levels/ZoningBarManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/IZoningElement.h"
#include "game/levels/ZoningBand.h"
#include "game/levels/ZoningElement.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(ZoningBarManager)

namespace {
// The marker type of position i (from 0) in the bar of level n.
ZoningElement::LevelType TypeAt(int i, int n) {
    using T = ZoningElement::LevelType;
    // Race markers are counted from 1 and the others from 0. Up to level 10, i = 6 is a race, 3 a
    // bonus and 9 a practice; above level 10, i = 5 and 11 are races, 2 a bonus and 8 a practice.
    // In bands of five only the bonus position is ever reached.
    const int k = i + 1;
    if (i == 0) return T::Nothing;
    if ((n > 10 && k % 6 == 0) || (n <= 10 && k % 7 == 0)) return T::AI;
    if (n > 10) {
        if (i == 2) return T::Bonus;
        if (i == 8) return T::Practice;
    } else {
        if (i == 3) return T::Bonus;
        if (i == 9) return T::Practice;
    }
    return T::Nothing;
}
}  // namespace

ZoningElement::LevelType ZoningBarManager::MarkedTypeOf(int levelNumber, int bandCount) {
    // For level 13 in bands of five the band starts at 11, so the offset is 2 and the result is
    // Bonus.
    return TypeAt(ZoningBand::Offset(levelNumber, bandCount), levelNumber);
}

void ZoningBarManager::Fields(engine::FieldVisitor& f) {
    f("m_ZoningBarPanel", m_ZoningBarPanel);
    f("ZoningElementTemplate", ZoningElementTemplate);
    f("m_ZoningElementParent", m_ZoningElementParent);
    f("m_ZoningBandCount", m_ZoningBandCount, -1, MAX_ZONING_BAND_COUNT);
    f("m_IconSprites", m_IconSprites);
    f("m_WorldNames", m_WorldNames);
    f("m_FromZoningIconUI", m_FromZoningIconUI);
    f("m_ToZoningIconUI", m_ToZoningIconUI);
    f("m_WorldTitleTM", m_WorldTitleTM);
    f("m_OverrideCurrentLevelNumber", m_OverrideCurrentLevelNumber, NO_OVERRIDE, GameLevelManager::MAX_LEVEL_NUMBER);
}

void ZoningBarManager::Init() {
    // BuildZoningBand appends, so the list is emptied first to keep index i equal to the i-th
    // place in the band.
    m_ZoningElements.clear();
    BuildZoningBand();
    HideBar();
}

void ZoningBarManager::BuildZoningBand() {
    engine::Template* marker = ZoningElementTemplate.Get();
    if (!marker) {
        engine::Log::Error("ZoningBarManager: no marker template; the bar has no markers");
        return;
    }
    // A count of 0 or -1 makes no markers, and a refresh then only changes the icons and the
    // title.
    for (int i = 0; i < m_ZoningBandCount; ++i) {
        engine::GameObject* go = engine::Instantiate(*marker, m_ZoningElementParent.Get());
        if (auto* element = go->GetComponent<IZoningElement>()) {
            m_ZoningElements.emplace_back(element);
        } else {
            engine::Log::Error("ZoningBarManager: the marker template has no zoning element");
        }
    }
}

void ZoningBarManager::UpdateZoningBar() {
    // Scales are reset before any marker is highlighted, because ZoningElement pulses relative to
    // the scale it finds.
    for (const auto& ref : m_ZoningElements)
        if (IZoningElement* e = ref.Get()) e->ResetScale();
    int n = m_OverrideCurrentLevelNumber;
    // The override wins over the game controller, and level 1 stands in when there is no SDK or no
    // controller yet.
    if (n == NO_OVERRIDE) {
        VexloSDK* sdk = VexloSDK::Existing();
        IGameController* controller = sdk ? sdk->Controller() : nullptr;
        n = controller ? controller->CurrentLevelNumber() : 1;
    }
    m_CurrentLevelNumber = n;
    // For level 13 in bands of five this is 11: markers 11 and 12 become active, 13 is
    // highlighted, and 14 and 15 are inactive.
    const int first = ZoningBand::FirstLevel(n, m_ZoningBandCount);
    for (size_t i = 0; i < m_ZoningElements.size(); ++i) {
        IZoningElement* e = m_ZoningElements[i].Get();
        if (!e) continue;
        // The type is set before the look, since the look chooses its icons from it. Markers of
        // another class have no type and skip this.
        if (auto* marker = dynamic_cast<ZoningElement*>(e))
            marker->MarkLevelTypeAs(TypeAt(static_cast<int>(i), n));
        const int level = first + static_cast<int>(i);
        e->Init(level);
        if (level == n) {
            e->Highlight();
        } else if (level < n) {
            e->Active();
        } else {
            e->Inactive();
        }
    }
    SetZoningSprites();
    engine::Runtime::Get().events().Write("zoning").Int("level", n).Int("first", first);
}

void ZoningBarManager::SetZoningSprites() {
    const int band = ZoningBand::Index(m_CurrentLevelNumber, m_ZoningBandCount);
    const int count = static_cast<int>(m_IconSprites.size());
    // Leaves before Loop, which would otherwise take a remainder by zero.
    if (count == 0) return;
    // Loop takes positions from 1 while the band index starts at 0, hence the + 1 here and + 2 for
    // the next world. Level 16 in bands of five has index 3, so with four icons w is 4 and w2
    // wraps to 1.
    const int w = ZoningBand::Loop(band + 1, count);
    const int w2 = ZoningBand::Loop(band + 2, count);
    if (engine::UIImage* from = m_FromZoningIconUI.Get())
        from->SetSpritePath(m_IconSprites[static_cast<size_t>(w - 1)]);
    if (engine::UIImage* to = m_ToZoningIconUI.Get())
        to->SetSpritePath(m_IconSprites[static_cast<size_t>(w2 - 1)]);
    engine::Text* title = m_WorldTitleTM.Get();
    // The names may be fewer than the icons; a world without a name leaves the title as it was.
    if (title && w <= static_cast<int>(m_WorldNames.size()))
        title->SetText(m_WorldNames[static_cast<size_t>(w - 1)]);
}

bool ZoningBarManager::IsBarShown() const {
    const engine::GameObject* panel = m_ZoningBarPanel.Get();
    return panel && panel->activeSelf();
}

void ZoningBarManager::ShowBar() {
    engine::GameObject* panel = m_ZoningBarPanel.Get();
    if (panel && !panel->activeSelf()) panel->SetActive(true);
}

void ZoningBarManager::HideBar() {
    if (engine::GameObject* panel = m_ZoningBarPanel.Get()) panel->SetActive(false);
}

}  // namespace Vexlo::Tech
