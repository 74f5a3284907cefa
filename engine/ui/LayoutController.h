#pragma once
// A component that sets its children's rect transforms (layout groups, slider fill and handle).
// The UI calls it once per layout, after its own rect is known and before its children are placed.
// A setting that changes what ApplyLayout does calls NoteUIChange(this) (UIChanges.h), so a raycast
// does not answer from an older layout.
#include "engine/ui/Rect.h"

namespace engine {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    // ownRect: this object's rect in its local units.
    virtual void ApplyLayout(const Rect& ownRect) = 0;
};

}  // namespace engine
