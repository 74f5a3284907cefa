#pragma once
// What every practice target does when its goal is met: the bus event (carrying the target's
// name for the event log) and the floating word above it.
#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace PracticeGoals {

// Raises OnGoalComplete for `target`.
void Raise(const engine::Component& target);
// An appreciation word `height` units above `position` (no word without the text feedback).
void Appreciate(const engine::Vec3& position, float height);

}  // namespace PracticeGoals
