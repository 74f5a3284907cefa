#pragma once
// The short slow motion a smashed container or a met goal plays.
namespace PracticeTime {
// TimeManager.SlowTimeFor(GoalVisit) on the framework's time manager, if there is one.
void SlowForGoalVisit();
}  // namespace PracticeTime
