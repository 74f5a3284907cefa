#pragma once
// A practice target that counts as one goal of its level once it is met.
class IGoal {
public:
    virtual ~IGoal() = default;
    // Reports this target's goal as met (raises OnGoalComplete on the bus).
    virtual void OnGoalComplete() = 0;
};
