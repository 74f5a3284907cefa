/*
 * Writes events as one JSON object per line, to a file, to a list in memory, or both. A Line
 * collects its fields and hands its text over on destruction, or earlier through Hold, which
 * queues it without its closing brace. While a held line waits, later lines queue behind it, so
 * the output keeps its order. CloseHeld adds the last field and releases whatever is complete at
 * the front.
 */
#include "engine/core/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

EventLog::~EventLog() { Close(); }

bool EventLog::Open(const std::string& path) {
    // Must come before fopen, so that lines still held go to the previous file.
    Close();
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        Log::Error("cannot write the event log to ", path);
        return false;
    }
    m_path = path;
    m_failed = false;
    return true;
}

void EventLog::Close() {
    // A line still held goes out as it stands, without its last field.
    for (Waiting& w : m_waiting) Put(w.open ? w.text + "}" : w.text);
    // Moves the base past the dropped lines, so a late CloseHeld with an old place is ignored.
    m_firstWaiting += m_waiting.size();
    m_waiting.clear();
    // fclose writes out what is still buffered, so a failure may first show here.
    if (m_file && std::fclose(m_file) != 0) ReportFailure();
    m_file = nullptr;
}

bool EventLog::Flush() {
    if (m_file && !m_failed && std::fflush(m_file) != 0) ReportFailure();
    // A failure is remembered until the next successful Open, so later calls keep returning false.
    return !m_failed;
}

void EventLog::ReportFailure() {
    if (m_failed) return;
    m_failed = true;
    Log::Error("cannot write the event log to ", m_path, ": ", std::strerror(errno), "; the log is incomplete");
}

void EventLog::Emit(const std::string& line) {
    if (m_waiting.empty()) {
        Put(line);
    } else {
        m_waiting.push_back({line, false});
    }
}

void EventLog::CloseHeld(uint64_t place, const char* key, bool value) {
    // Places are running numbers: with m_firstWaiting 5 and three lines waiting, 5 to 7 are valid.
    // The first test also keeps the unsigned subtraction from wrapping.
    if (place < m_firstWaiting || place - m_firstWaiting >= m_waiting.size()) return;
    Waiting& w = m_waiting[place - m_firstWaiting];
    if (!w.open) return;
    w.text += ",\"" + Escape(key) + "\":" + (value ? "true}" : "false}");
    w.open = false;
    // Only a complete front may leave. With A held, B complete and C held, closing C writes
    // nothing; closing A then writes A, B and C.
    while (!m_waiting.empty() && !m_waiting.front().open) {
        Put(m_waiting.front().text);
        m_waiting.pop_front();
        ++m_firstWaiting;
    }
}

void EventLog::Put(const std::string& line) {
    if (m_capture) m_lines.push_back(line);
    if (m_file && !m_failed) {
        std::fputs(line.c_str(), m_file);
        std::fputc('\n', m_file);
        // Buffered writes fail late (at a flush); the first failure is reported, the rest skipped.
        if (std::ferror(m_file)) ReportFailure();
    }
}

std::string EventLog::Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    for (const char ch : s) {
        // Where char is signed, bytes of 0x80 and above would be negative and be taken for control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

std::string EventLog::FormatNumber(double v) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // The fixed decimals guarantee a point that stops the trimming: 100 becomes "100.0000", then
    // "100.", then "100".
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // Trim trailing zeros so whole numbers read as integers.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // Small negatives such as -0.00001 round to "-0.0000" and would otherwise end up as "-0".
    if (s == "-0") s = "0";
    return s;
}

EventLog::Line::Line(EventLog* log, const char* kind) : m_log(log) {
    if (!m_log) return;
    const double t = m_log->m_time ? m_log->m_time->time : 0.0;
    // Time is rounded to milliseconds, so 1.23456 is written as 1.235. The object stays open for
    // further fields.
    m_text = "{\"t\":" + FormatNumber(std::round(t * 1000.0) / 1000.0) + ",\"kind\":\"" + Escape(kind) + "\"";
}

EventLog::Line::~Line() {
    if (!m_log) return;
    m_text += "}";
    m_log->Emit(m_text);
}

uint64_t EventLog::Line::Hold() {
    if (!m_log) return 0;
    EventLog& log = *m_log;
    m_log = nullptr;  // the destructor leaves it to CloseHeld
    log.m_waiting.push_back({std::move(m_text), true});
    // The place stays valid while lines ahead leave, since each removal raises m_firstWaiting by
    // one.
    return log.m_firstWaiting + log.m_waiting.size() - 1;
}

void EventLog::Line::Key(const char* key) {
    // The leading comma is always right, because the constructor has already written two fields.
    m_text += ",\"";
    m_text += Escape(key);
    m_text += "\":";
}

EventLog::Line& EventLog::Line::Str(const char* key, const std::string& value) {
    if (!m_log) return *this;
    Key(key);
    m_text += "\"" + Escape(value) + "\"";
    return *this;
}

EventLog::Line& EventLog::Line::Num(const char* key, double value) {
    if (!m_log) return *this;
    Key(key);
    m_text += FormatNumber(value);
    return *this;
}

EventLog::Line& EventLog::Line::Int(const char* key, int64_t value) {
    if (!m_log) return *this;
    Key(key);
    // Bypasses FormatNumber, whose double would lose digits beyond 2^53.
    m_text += std::to_string(value);
    return *this;
}

EventLog::Line& EventLog::Line::Bool(const char* key, bool value) {
    if (!m_log) return *this;
    Key(key);
    m_text += value ? "true" : "false";
    return *this;
}

EventLog::Line& EventLog::Line::Vec(const char* key, const Vec3& v) {
    if (!m_log) return *this;
    Key(key);
    m_text += "[" + FormatNumber(v.x) + "," + FormatNumber(v.y) + "," + FormatNumber(v.z) + "]";
    return *this;
}

}  // namespace engine
