/*
 * Stores the stick's direction after making it finite and at most 1 long.
 */
#include "game/ball/AimJoystick.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(AimJoystick)

void AimJoystick::SetDirection(const engine::Vec2& direction) {
    // Must come before the length test: a NaN length fails every comparison and would be stored as
    // it is.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) {
        m_Direction = engine::Vec2(0.f);
        return;
    }
    const float length = glm::length(direction);
    // For example (3, 4) has length 5 and becomes (0.6, 0.8), while (0.3, 0.4) is kept.
    m_Direction = length > 1.f ? direction / length : direction;
}
