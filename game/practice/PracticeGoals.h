#pragma once
// The goal event of a practice target, carrying the target's name for the event log.

namespace engine {
class Component;
}

namespace PracticeGoals {

// Raises OnGoalComplete for `target`.
void Raise(const engine::Component& target);

}  // namespace PracticeGoals
