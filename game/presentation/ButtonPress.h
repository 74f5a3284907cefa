#pragma once
// Wiring of screen buttons: a handler component hears the clicks of the Button on its own object
// (or one it names). The Button itself writes each press to the event log ("button").
#include <functional>

#include "engine/core/Object.h"

namespace engine {
class Button;
class Component;
}  // namespace engine

namespace Vexlo::Tech {

struct ButtonPress {
    // Adds `onClick` to `button`, or to the Button on the handler's object when `button` is empty;
    // the call is skipped once the handler is gone. Returns the button used (null when none).
    static engine::Button* Listen(engine::Component& handler, const engine::Ref<engine::Button>& button,
                                  std::function<void()> onClick);
};

}  // namespace Vexlo::Tech
