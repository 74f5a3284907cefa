/*
 * Swaps a rect between two stored placements as the window changes orientation. Apply runs every
 * frame but acts only when the orientation differs from the one last applied; Move then saves the
 * current placement and writes the other.
 */
#include "engine/ui/LandscapeLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_COMPONENT(LandscapeLayout)

void LandscapeLayout::Fields(FieldVisitor& f) {
    f("m_AnchorMin", m_Landscape.anchorMin);
    f("m_AnchorMax", m_Landscape.anchorMax);
    f("m_Pivot", m_Landscape.pivot);
    f("m_SizeDelta", m_Landscape.sizeDelta);
    f("m_AnchoredPosition", m_Landscape.anchoredPosition);
    f("m_Scale", m_Landscape.scale);
}

void LandscapeLayout::Apply() {
    const bool landscape = UISystem::CurrentScreen().landscape();
    // A portrait start matches the initial false, so the rect stays as loaded and m_Portrait is
    // first filled on the way into landscape.
    if (landscape == m_Applied || !GetComponent<RectTransform>()) return;
    if (landscape)
        Move(m_Portrait, m_Landscape);
    else
        Move(m_Landscape, m_Portrait);
    m_Applied = landscape;
}

void LandscapeLayout::Move(Placement& from, const Placement& to) {
    RectTransform* rect = GetComponent<RectTransform>();
    // Saved before the setters overwrite it, so changes made by code in this orientation come back
    // with it.
    from = {rect->anchorMin(), rect->anchorMax(), rect->pivot(),
            rect->sizeDelta(), rect->anchoredPosition(), transform()->localScale()};
    rect->SetAnchors(to.anchorMin, to.anchorMax);
    rect->SetPivot(to.pivot);
    rect->SetSizeDelta(to.sizeDelta);
    rect->SetAnchoredPosition(to.anchoredPosition);
    if (to.scale.x != 0.f) transform()->SetLocalScale(to.scale);
}

}  // namespace engine
