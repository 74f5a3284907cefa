#pragma once
// One event-log line per thing a moving or physics obstacle does ("obstacle": object, action, pos),
// so runs and tests can follow them. Costs nothing without a log.
namespace engine {
class GameObject;
}

namespace ObstacleLog {
// action: wake, move, rotate, spill, reset ...
void Write(const engine::GameObject& object, const char* action);
}  // namespace ObstacleLog
