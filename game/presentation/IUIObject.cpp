/*
 * Shows and hides a UI object through the active flag of its game object, which IsShown reads
 * back, so no second state is kept.
 */
#include "game/presentation/IUIObject.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

namespace Vexlo::Tech {

void IUIObject::Fields(engine::FieldVisitor& f) {
    f("m_ApplicableCanvasScreens", m_ApplicableCanvasScreens);
}

void IUIObject::Show() {
    gameObject()->SetActive(true);
}

void IUIObject::Hide() {
    gameObject()->SetActive(false);
}

bool IUIObject::IsShown() const {
    return gameObject()->activeSelf();
}

}  // namespace Vexlo::Tech
