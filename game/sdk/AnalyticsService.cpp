/*
 * Passes each analytics event to the runtime's event log and then to the sink, or holds it in a
 * bounded queue until Start supplies one. Queued events keep the game time at which they were
 * sent, so a late start does not shift them.
 */
#include "game/sdk/AnalyticsService.h"

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"

namespace Vexlo::Tech {

AnalyticsService* AnalyticsService::Current() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    if (auto* service = runtime->GetSubsystem<AnalyticsService>()) return service;
    return runtime->AddSubsystem(std::make_unique<AnalyticsService>());
}

void AnalyticsService::Start(std::unique_ptr<IAnalyticsSink> sink) {
    m_Sink = std::move(sink);
    if (!m_Sink) return;
    // Goes out oldest first. A null sink has returned above, which leaves waiting events queued
    // for a later start.
    for (const auto& [event, gameTime] : m_Waiting) m_Sink->Write(event, gameTime);
    m_Waiting.clear();
}

void AnalyticsService::Send(const AnalyticsEvent& event) {
    engine::Runtime& runtime = engine::Runtime::Get();
    {
        auto line = runtime.events().Write("analytics");
        line.Str("name", event.name);
        for (const auto& [key, value] : event.fields) {
            if (const auto* n = std::get_if<int64_t>(&value))
                line.Int(key.c_str(), *n);
            else
                line.Str(key.c_str(), std::get<std::string>(value));
        }
    }
    if (m_Sink) {
        m_Sink->Write(event, runtime.time().time);
    } else if (m_Waiting.size() < MAX_WAITING) {
        // Once the queue is full the earliest events stay, and later ones reach the event log
        // only.
        m_Waiting.emplace_back(event, runtime.time().time);
    }
}

}  // namespace Vexlo::Tech
