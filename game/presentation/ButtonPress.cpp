#include "game/presentation/ButtonPress.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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

void ButtonPress::Log(const engine::Component& handler, const char* action) {
    engine::Runtime::Get()
        .events()
        .Write("button")
        .Str("name", handler.gameObject()->name)
        .Str("action", action);
}

}  // namespace Vexlo::Tech
