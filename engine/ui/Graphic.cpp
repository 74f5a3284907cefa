/*
 * Passes a graphic's colour and touch flag to a field visitor, leaving out the state tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/FieldVisitor.h"

namespace engine {

void Graphic::Fields(FieldVisitor& f) {
    f("m_Color", m_Color);
    f("m_RaycastTarget", m_RaycastTarget);
}

}  // namespace engine
