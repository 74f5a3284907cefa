/*
 * Chains the object's name, the action and its world position into one event, after checking that
 * a runtime exists and its event log is enabled, so otherwise none of these is read.
 */
#include "game/track/ObstacleLog.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace ObstacleLog {

void Write(const engine::GameObject& object, const char* action) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt || !rt->events().enabled()) return;
    rt->events()
        .Write("obstacle")
        .Str("object", object.name)
        .Str("action", action)
        .Vec("pos", object.transform()->position());
}

}  // namespace ObstacleLog
