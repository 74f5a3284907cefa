/*
 * Keeps a mission's count from falling below zero and passes each counted change, with the
 * mission's id, on to the mission manager.
 */
#include "game/economy/IMission.h"

#include <algorithm>
#include <climits>

#include "engine/data/FieldVisitor.h"
#include "game/economy/MissionManager.h"
#include "game/framework/VexloSDK.h"

void IMission::Fields(engine::FieldVisitor& f) {
    f("CurrentMissionState", CurrentMissionState);
    f("EventsRequiredForCompletion", EventsRequiredForCompletion);
    f("CoinRewardAmount", CoinRewardAmount);
    f("m_MissionName", m_MissionName);
}

void IMission::SetEventsCompletedCount(int count) {
    m_EventsCompleted = std::max(count, 0);
}

void IMission::MarkComplete() {
    CurrentMissionState = State::MarkComplete;
    OnMarkComplete();
}

void IMission::Count(int n, bool readyAtGoal) {
    // Added in 64 bits, so the sum cannot overflow before the clamp: 3 plus -10 gives 0, and
    // INT_MAX plus 5 stays INT_MAX.
    m_EventsCompleted = static_cast<int>(std::clamp<long long>(static_cast<long long>(m_EventsCompleted) + n, 0, INT_MAX));
    if (readyAtGoal && m_EventsCompleted >= Goal()) {
        m_EventsCompleted = Goal();
        CurrentMissionState = State::ReadyForCollection;
    }
    Report();
}

void IMission::Report() const {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    // Without the SDK or the manager the report is dropped, while the count itself stays changed.
    if (MissionManager* missions = sdk ? sdk->GetManager<MissionManager>() : nullptr)
        missions->OnMissionCountUpdated(MissionID, m_EventsCompleted);
}
