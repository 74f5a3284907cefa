#pragma once
// The analytics SDK of this run: it holds the sink once GameSDKInitialize has started it. Every
// call is mirrored to the event log (kind "analytics") whether or not a sink is there, so tests
// and tools see what the game reported. Events sent before the start (the first frame's) wait
// and go to the sink when it comes, up to MAX_WAITING of them.
#include <deque>
#include <memory>
#include <utility>

#include "engine/core/Subsystem.h"
#include "game/sdk/IAnalyticsSink.h"

namespace engine {
class Runtime;
}

namespace Vexlo::Tech {

class AnalyticsService final : public engine::Subsystem {
public:
    // The current runtime's service, added on first use; null when no runtime is running.
    static AnalyticsService* Current();

    static constexpr size_t MAX_WAITING = 64;

    // Starts recording into `sink` (null stops), beginning with the events that waited for it.
    void Start(std::unique_ptr<IAnalyticsSink> sink);
    bool started() const { return m_Sink != nullptr; }
    IAnalyticsSink* sink() const { return m_Sink.get(); }

    void Send(const AnalyticsEvent& event);

private:
    std::unique_ptr<IAnalyticsSink> m_Sink;
    std::deque<std::pair<AnalyticsEvent, double>> m_Waiting;
};

}  // namespace Vexlo::Tech
