/*
 * Requests the goal-visit slow motion from the time manager, and does nothing when the SDK or the
 * manager is absent.
 */
#include "game/practice/PracticeTime.h"

#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"

namespace PracticeTime {

void SlowForGoalVisit() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (auto* time = sdk ? sdk->GetManager<Vexlo::Tech::TimeManager>() : nullptr)
        time->SlowTimeFor(Vexlo::Tech::Bindings::TimeConfig::GoalVisit);
}

}  // namespace PracticeTime
