#pragma once
// The pulling rope of one shot: carries the forces between the ball and its hook. The player's
// is simulated but never drawn; an AI ball's is drawn.
#include "game/ball/RopeLink.h"

class RopeController : public RopeLink {
public:
    // Rest lengths below this stand for "as short as it goes" instead of a negative length.
    static constexpr float MIN_REST_LENGTH = 1e-7f;

    // Pins the rope from source to destination; hideMesh leaves it simulated but undrawn.
    void AttachTo(engine::Transform* source, engine::Transform* destination, bool hideMesh);
    // Rest length - length, never below MIN_REST_LENGTH.
    void RemoveExtraLength(float length);
    void HideRopeMesh();

    bool Recyclable() const override { return true; }  // nothing besides RopeLink's state
};
