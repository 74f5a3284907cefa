/*
 * Sets children end to end along one axis and aligns each by itself on the other. Rows and columns
 * share the code: along and across index x and y of each vector. One pass measures the line, then
 * a second places the children at a running cursor.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup)
ENGINE_COMPONENT(VerticalLayoutGroup)

void LinearLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("m_Spacing", m_Spacing);
    f("m_ChildControlWidth", m_ChildControlWidth);
    f("m_ChildControlHeight", m_ChildControlHeight);
}

void LinearLayoutGroup::ApplyLayout(const Rect& ownRect) {
    const std::vector<RectTransform*>& children = Children();
    if (children.empty()) return;
    const int along = m_axis, across = 1 - m_axis;
    // Content space: from the upper-left inner corner, x right, y down.
    const Vec2 inner(ownRect.width() - m_Padding.left - m_Padding.right,
                     ownRect.height() - m_Padding.top - m_Padding.bottom);
    const bool control[2] = {m_ChildControlWidth, m_ChildControlHeight};
    const float n = static_cast<float>(children.size());
    // Three children in 320 with gaps of 10 get (320 - 20) / 3 = 100 each.
    const float shared = (inner[along] - m_Spacing * (n - 1.f)) / n;

    float total = 0.f;
    for (RectTransform* c : children) total += control[along] ? shared : c->sizeDelta()[along];
    total += m_Spacing * (n - 1.f);

    // Alignment as a fraction from the upper-left: 0 start, 0.5 middle, 1 end.
    const Vec2 a = AnchorFraction(m_ChildAlignment);
    const Vec2 fromTopLeft(a.x, 1.f - a.y);
    // When the children share the length, total equals the inner length and alignment has no
    // effect along the line.
    float cursor = (inner[along] - total) * fromTopLeft[along];
    for (RectTransform* c : children) {
        // The size delta is taken as the full size, which holds once Place has made the anchors
        // meet.
        Vec2 size = c->sizeDelta();
        if (control[along]) size[along] = shared;
        if (control[across]) size[across] = inner[across];
        Vec2 offset;
        offset[along] = cursor;
        offset[across] = (inner[across] - size[across]) * fromTopLeft[across];
        Place(c, offset + Vec2(m_Padding.left, m_Padding.top), size);
        cursor += size[along] + m_Spacing;
    }
}

}  // namespace engine
