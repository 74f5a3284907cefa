#include "engine/ui/LayoutGroup.h"


#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Padding::Fields(FieldVisitor& f) {
    f("m_Left", left);
    f("m_Right", right);
    f("m_Top", top);
    f("m_Bottom", bottom);
}

void LayoutGroup::Fields(FieldVisitor& f) {
    f("m_Padding", m_Padding);
    f("m_ChildAlignment", m_ChildAlignment);
}

const std::vector<RectTransform*>& LayoutGroup::Children() {
    m_children.clear();
    for (const auto& child : gameObject()->children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) m_children.push_back(rt);
    return m_children;
}

void LayoutGroup::Place(RectTransform* child, const Vec2& offset, const Vec2& size) {
    // A child already where the group puts it is left alone: it counts as changed only when it
    // moved, so a layout that keeps what did not change need not place it again.
    const Vec2 pivot = child->pivot();
    const Vec2 corner(0.f, 1.f);
    const Vec2 position(offset.x + size.x * pivot.x, -(offset.y + size.y * (1.f - pivot.y)));
    if (!SameBits(child->anchorMin(), corner) || !SameBits(child->anchorMax(), corner)) child->SetAnchors(corner, corner);
    if (!SameBits(child->sizeDelta(), size)) child->SetSizeDelta(size);
    if (!SameBits(child->anchoredPosition(), position)) child->SetAnchoredPosition(position);
}

}  // namespace engine
