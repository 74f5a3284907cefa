#pragma once
// The shipped analytics sink: JSON Lines in a local file, one object per event
// ({"utc": seconds since 1970, "t": game seconds, "name": ..., fields...}). Each event is one
// append of one whole line; a line that cannot be written whole is cut back off. The file never
// grows past its cap: the event that would cross it first moves the file to `<path>.1`
// (replacing the older one). A file that does not hold JSON Lines is moved aside to `<path>.bad`
// and a new one begun; a file that cannot be written turns the sink off for the run. Each of
// these is one log line.
#include <cstdint>
#include <string>

#include "game/sdk/IAnalyticsSink.h"

namespace Vexlo::Tech {

class AnalyticsFileSink : public IAnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    AnalyticsFileSink(std::string path, int64_t capBytes);
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    void Write(const AnalyticsEvent& event, double gameTime) override;

    // False once the file could not be opened or written.
    bool writing() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }
    std::string rotatedPath() const { return m_path + ".1"; }

    // The line written for an event (without its newline).
    static std::string Line(const AnalyticsEvent& event, double gameTime, int64_t utcSeconds);

private:
    // Checks what is already there, then opens the file for appending.
    void Open();
    bool Reopen();
    bool Rotate();
    void Stop(const std::string& why);

    std::string m_path;
    int64_t m_capBytes;
    int m_fd = -1;
    int64_t m_size = 0;
};

}  // namespace Vexlo::Tech
