#pragma once
// Base of the layout groups: places the active children (with rect transforms) inside this
// object's rect less its padding, aligned nine ways. A placed child is pinned to the upper-left
// corner, so its anchored position and size read as where the group put it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/UIChanges.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UIAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public LayoutController {
public:
    struct Padding {
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
        void Fields(FieldVisitor& f);
    };

    const Padding& padding() const { return m_Padding; }
    void SetPadding(const Padding& p) {
        m_Padding = p;
        NoteUIChange(this);
    }
    UIAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(UIAnchor a) {
        m_ChildAlignment = a;
        NoteUIChange(this);
    }

    void Fields(FieldVisitor& f) override;

protected:
    // The children a group arranges, in sibling order.
    const std::vector<RectTransform*>& Children();
    // Puts a child's rect at an offset from the content's upper-left corner (y down) with a size.
    static void Place(RectTransform* child, const Vec2& offsetFromTopLeft, const Vec2& size);

    Padding m_Padding;
    UIAnchor m_ChildAlignment = UIAnchor::UpperLeft;

private:
    std::vector<RectTransform*> m_children;  // reused every layout
};

}  // namespace engine
