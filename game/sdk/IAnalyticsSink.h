#pragma once
// Where analytics calls end up once the analytics SDK has started. The game ships a local file
// (AnalyticsFileSink); nothing is sent anywhere.
#include "game/sdk/AnalyticsEvent.h"

namespace Vexlo::Tech {

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    // Records one event; `gameTime` is the run's game time in seconds. Must not throw.
    virtual void Write(const AnalyticsEvent& event, double gameTime) = 0;
};

}  // namespace Vexlo::Tech
