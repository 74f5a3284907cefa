#pragma once
// The run's event log: JSON Lines, one object per event, each with "t" (game time) and "kind".
// Tools and tests read the field names, so they stay stable. Costs nothing when no file is open.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Time;

class EventLog {
public:
    ~EventLog();
    // Opens FILE for writing (truncating); false with a log line when it cannot be opened.
    bool Open(const std::string& path);
    // Keeps lines in memory instead (tests).
    void CaptureInMemory(bool on) { m_capture = on; }
    void Close();
    // Writes out what is buffered; false when the log could not be written in full (the first
    // failure is reported once, as it happens).
    bool Flush();
    // True once a write to the file failed (a full disk): the log is incomplete.
    bool failed() const { return m_failed; }
    bool enabled() const { return m_file != nullptr || m_capture; }
    const std::vector<std::string>& captured() const { return m_lines; }
    void SetClock(const Time* time) { m_time = time; }

    // Builds one line; it is written when the Line goes out of scope.
    class Line {
    public:
        Line(EventLog* log, const char* kind);
        ~Line();
        Line(const Line&) = delete;
        Line& Str(const char* key, const std::string& value);
        Line& Num(const char* key, double value);
        Line& Int(const char* key, int64_t value);
        Line& Bool(const char* key, bool value);
        Line& Vec(const char* key, const Vec3& value);
        // Keeps this line's place and leaves it open for a last field known only later (a save
        // written at the frame's end): lines written after it wait behind it until CloseHeld.
        // Returns the place, 0 when the log is off.
        uint64_t Hold();

    private:
        void Key(const char* key);
        EventLog* m_log;  // null when disabled
        std::string m_text;
    };
    Line Write(const char* kind) { return Line(enabled() ? this : nullptr, kind); }

    // Ends the held line at `place` with `key: value`; it and the lines waiting behind it go out.
    void CloseHeld(uint64_t place, const char* key, bool value);

    static std::string Escape(const std::string& s);
    static std::string FormatNumber(double v);

private:
    void Emit(const std::string& line);
    void Put(const std::string& line);
    // Lines from the oldest open held one on; the first has place m_firstWaiting.
    struct Waiting {
        std::string text;
        bool open = false;
    };
    std::deque<Waiting> m_waiting;
    uint64_t m_firstWaiting = 1;
    void ReportFailure();
    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_failed = false;
    bool m_capture = false;
    std::vector<std::string> m_lines;
    const Time* m_time = nullptr;
};

}  // namespace engine
