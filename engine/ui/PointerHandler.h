#pragma once
// A component that takes touches from the UI: the topmost touch-catching element under a finger
// hands them to the first PointerHandler on it or above it (a Button, a slider, a game component).
#include "engine/input/Finger.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The finger went down over this element.
    virtual void OnPointerDown(const Finger&) {}
    // Every frame after the down while the finger is held, wherever it is.
    virtual void OnPointerDrag(const Finger&) {}
    // The finger that went down here was lifted, wherever it is.
    virtual void OnPointerUp(const Finger&) {}
    // It was lifted over the element it went down on.
    virtual void OnPointerClick(const Finger&) {}
};

}  // namespace engine
