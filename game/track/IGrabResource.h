#pragma once
// A pickup that flies to the ball that grabbed it (a component on the GrabResource layer).
#include "engine/core/Component.h"

class IBall;

class IGrabResource : public engine::Component {
public:
    // Starts the flight to the ball; on the way the resource makes the ball's coin calls.
    virtual void Grab(IBall& ball) = 0;
};
