#pragma once
// A mission: a small goal counted over many levels and restarts (coins gained, levels finished,
// races won, skins obtained, minutes played). Each kind is a component that listens to its
// source while enabled and reports every new count to the mission manager, which keeps it in
// the save. Idle -> Active -> ReadyForCollection (goal reached) -> MarkComplete (collected).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/EnumTraits.h"

class MissionUIElem;

enum class MissionState : int32_t { Idle = 0, Active = 1, ReadyForCollection = 2, MarkComplete = 3 };
ENGINE_ENUM(MissionState, Idle, Active, ReadyForCollection, MarkComplete)

class IMission : public engine::Component {
public:
    using State = MissionState;

    void Fields(engine::FieldVisitor& f) override;

    int EventsCompletedCount() const { return m_EventsCompleted; }
    // Sets the count as loaded or shown (never below 0); no report.
    void SetEventsCompletedCount(int count);
    // The goal in the unit counted (the time mission counts seconds of a goal in minutes).
    virtual int Goal() const { return EventsRequiredForCompletion; }
    // Collected: the state becomes MarkComplete and the kind's own completion runs.
    void MarkComplete();
    bool IsComplete() const { return m_EventsCompleted >= Goal(); }

    int MissionID = 0;
    State CurrentMissionState = State::Idle;
    int EventsRequiredForCompletion = 1;
    int CoinRewardAmount = 10;
    std::string m_MissionName;
    engine::Ref<MissionUIElem> AssignedMissionUIElem;

protected:
    virtual void OnMarkComplete() {}
    // Adds `n` and reports; kinds that finish by themselves stop at the goal and become ready.
    void Count(int n, bool readyAtGoal);
    void Report() const;

    int m_EventsCompleted = 0;
};
