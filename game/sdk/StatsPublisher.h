#pragma once
// Every analytics and level-progress notification of the game goes through here. No call ever
// throws into the game: a failing SDK costs the event, nothing else.
//
// Events (name: fields): level_start / level_success / level_fail: level; progression: status
// (start, complete, fail), progression01 ("level_007", "ball_012"), progression02, progression03;
// design: id; custom_dimension: dimension, value; app_activation.
#include <string>

#include "game/sdk/AnalyticsEvent.h"

namespace Vexlo::Tech {

class StatsPublisher {
public:
    // Publishing SDK: the level with that number started, was completed or failed. The level
    // text ("Level" from every caller) is not sent.
    static void LevelStart(int levelNumber, const std::string& levelText = "Level");
    static void LevelSuccess(int levelNumber, const std::string& levelText = "Level");
    static void LevelFail(int levelNumber, const std::string& levelText = "Level");

    // Analytics progression of a side level inside a main level ("level_007", "rocket", "2").
    static void SubLevelStart(int levelNumber, const std::string& subLevel1, const std::string& sublevel2);
    static void SubLevelSuccess(int levelNumber, const std::string& subLevel1, const std::string& sublevel2);
    static void SubLevelFail(int levelNumber, const std::string& subLevel1, const std::string& sublevel2);

    // A new ball level ("ball_012").
    static void PublishMergeItemProgress(int currentItemLevel);
    static void TrackDesignEvent(const std::string& eventId);
    // Analytics custom dimension 1 (the experiment arm a player is in).
    static void SetCustomDimension01(const std::string& value);
    // Social SDK: the app became active.
    static void ActivateApp();

    static void SetCohortInGA(const std::string&) {}
    static void LogRVShownFor(const std::string&) {}

    // "prefix" followed by `number` with at least three digits: ("level_", 7) is "level_007".
    static std::string PaddedName(const std::string& prefix, int number);

private:
    static void Send(const AnalyticsEvent& event);
    static void Progression(const char* status, int levelNumber, const std::string& subLevel1,
                            const std::string& sublevel2);
};

}  // namespace Vexlo::Tech
