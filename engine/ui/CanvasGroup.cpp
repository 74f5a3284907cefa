/*
 * Registers the canvas group component and hands its alpha, interaction and touch settings to a
 * field visitor.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup)

void CanvasGroup::Fields(FieldVisitor& f) {
    f("m_Alpha", m_Alpha);
    f("m_Interactable", m_Interactable);
    f("m_BlocksRaycasts", m_BlocksRaycasts);
}

}  // namespace engine
