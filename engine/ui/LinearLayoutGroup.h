#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup) with spacing;
// optionally their size along or across the line is set to fill the group.
#include "engine/core/UIChanges.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float s) {
        m_Spacing = s;
        NoteUIChange(this);
    }
    // Along the line: children share the length; across: each takes the full breadth.
    void SetChildControl(bool width, bool height) {
        m_ChildControlWidth = width;
        m_ChildControlHeight = height;
        NoteUIChange(this);
    }

    void ApplyLayout(const Rect& ownRect) override;
    void Fields(FieldVisitor& f) override;

protected:
    explicit LinearLayoutGroup(int axis) : m_axis(axis) {}

private:
    int m_axis;  // 0 a row, 1 a column
    float m_Spacing = 0.f;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
