#pragma once
// The aim stick the ball reads: a 2-component direction (x right, y up) of length at most 1,
// fed by the on-screen floating joystick while a finger drags it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AimJoystick : public engine::Component {
public:
    engine::Vec2 Direction() const { return m_Direction; }
    // Longer directions are cut to length 1, non-finite ones read as centred.
    void SetDirection(const engine::Vec2& direction);

private:
    engine::Vec2 m_Direction{0.f};
};
