/*
 * Turns level, side-level, ball and design notifications into named analytics events and hands
 * them to the current analytics service. The notifications build an event and pass it to Send, the
 * side-level ones through Progression. Nothing is stored between calls: Send looks the service up
 * for each event, and with no current service the event is dropped without a log line.
 */
#include "game/sdk/StatsPublisher.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/sdk/AnalyticsService.h"

namespace Vexlo::Tech {

void StatsPublisher::Send(const AnalyticsEvent& event) {
    // The lookup is inside the try too, so an exception from Current() is logged like one from the
    // service's Send.
    try {
        if (AnalyticsService* service = AnalyticsService::Current()) service->Send(event);
    } catch (const std::exception& e) {
        engine::Log::Warn("analytics: '", event.name, "' was not recorded: ", e.what());
    } catch (...) {
        // Reached by thrown values not derived from std::exception, which have no message to
        // print.
        engine::Log::Warn("analytics: '", event.name, "' was not recorded");
    }
}

std::string StatsPublisher::PaddedName(const std::string& prefix, int number) {
    // Sixteen bytes hold the longest 32-bit int, "-2147483648", and its terminator. %03d pads but
    // never cuts: 7 gives "007", 1234 stays "1234".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return prefix + digits;
}

void StatsPublisher::LevelStart(int levelNumber, const std::string&) {
    Send(AnalyticsEvent{"level_start"}.Int("level", levelNumber));
}
void StatsPublisher::LevelSuccess(int levelNumber, const std::string&) {
    Send(AnalyticsEvent{"level_success"}.Int("level", levelNumber));
}
void StatsPublisher::LevelFail(int levelNumber, const std::string&) {
    Send(AnalyticsEvent{"level_fail"}.Int("level", levelNumber));
}

// The side-level calls differ only in status: SubLevelStart(7, "rocket", "2") sends start,
// level_007, rocket and 2.
void StatsPublisher::Progression(const char* status, int levelNumber, const std::string& subLevel1,
                                 const std::string& sublevel2) {
    Send(AnalyticsEvent{"progression"}
             .Str("status", status)
             .Str("progression01", PaddedName("level_", levelNumber))
             .Str("progression02", subLevel1)
             .Str("progression03", sublevel2));
}
void StatsPublisher::SubLevelStart(int levelNumber, const std::string& subLevel1, const std::string& sublevel2) {
    Progression("start", levelNumber, subLevel1, sublevel2);
}
void StatsPublisher::SubLevelSuccess(int levelNumber, const std::string& subLevel1, const std::string& sublevel2) {
    Progression("complete", levelNumber, subLevel1, sublevel2);
}
void StatsPublisher::SubLevelFail(int levelNumber, const std::string& subLevel1, const std::string& sublevel2) {
    Progression("fail", levelNumber, subLevel1, sublevel2);
}

// The status is fixed to start and the two lower progression fields are left out.
void StatsPublisher::PublishMergeItemProgress(int currentItemLevel) {
    Send(AnalyticsEvent{"progression"}.Str("status", "start").Str("progression01",
                                                                 PaddedName("ball_", currentItemLevel)));
}

void StatsPublisher::TrackDesignEvent(const std::string& eventId) {
    Send(AnalyticsEvent{"design"}.Str("id", eventId));
}

void StatsPublisher::SetCustomDimension01(const std::string& value) {
    Send(AnalyticsEvent{"custom_dimension"}.Int("dimension", 1).Str("value", value));
}

void StatsPublisher::ActivateApp() {
    Send(AnalyticsEvent{"app_activation"});
}

}  // namespace Vexlo::Tech
