/*
 * Resolves which Button to use, then attaches a listener that holds the handler only through a
 * Ref. Each call adds one more listener, so calling twice for one handler runs its action twice
 * per press.
 */
#include "game/presentation/ButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Vexlo::Tech {

engine::Button* ButtonPress::Listen(engine::Component& handler, const engine::Ref<engine::Button>& button,
                                    std::function<void()> onClick) {
    engine::Button* target = button.Get();
    if (!target) target = handler.gameObject()->GetComponent<engine::Button>();
    if (!target) return nullptr;
    target->AddListener([owner = engine::Ref<engine::Component>(&handler), fn = std::move(onClick)] {
        if (owner.Get()) fn();
    });
    return target;
}

}  // namespace Vexlo::Tech
