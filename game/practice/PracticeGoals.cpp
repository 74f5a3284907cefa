/*
 * Sends the goal event over the track's event bus with a copy of the target object's name; without
 * a bus it does nothing.
 */
#include "game/practice/PracticeGoals.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/EventManager.h"
#include "game/track/TrackServices.h"

namespace PracticeGoals {

void Raise(const engine::Component& target) {
    if (Vexlo::Tech::EventManager* bus = TrackServices::Events())
        bus->TriggerEvent(Vexlo::Tech::Bindings::Events::OnGoalComplete, std::string(target.gameObject()->name));
}

}  // namespace PracticeGoals
