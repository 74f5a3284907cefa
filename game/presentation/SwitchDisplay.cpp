/*
 * Activates the first child by the state and the second by its negation; missing children are
 * skipped and further ones left alone.
 */
#include "game/presentation/SwitchDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Vexlo::Tech {

void ShowSwitchState(engine::Transform& switchTransform, bool on) {
    const auto& children = switchTransform.gameObject()->children();
    if (children.size() > 0) children[0]->SetActive(on);
    if (children.size() > 1) children[1]->SetActive(!on);
}

}  // namespace Vexlo::Tech
