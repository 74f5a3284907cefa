/*
 * Joins the arguments of a log call into one string through operator<< and hands it to Write,
 * provided the level reaches the current threshold.
 */
#pragma once
// One logger for the whole program: levels, to stderr. Tests raise the threshold to stay quiet.
#include <sstream>
#include <string>

namespace engine {

// The numeric order matters: levels are compared with <, so a threshold of Off (4) drops even
// Error (3).
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static void Write(LogLevel level, const std::string& message);

    template <class... Args>
    static void Debug(const Args&... args) { Emit(LogLevel::Debug, args...); }
    template <class... Args>
    static void Info(const Args&... args) { Emit(LogLevel::Info, args...); }
    template <class... Args>
    static void Warn(const Args&... args) { Emit(LogLevel::Warning, args...); }
    template <class... Args>
    static void Error(const Args&... args) { Emit(LogLevel::Error, args...); }

private:
    template <class... Args>
    static void Emit(LogLevel level, const Args&... args) {
        // Skips the cost of formatting, though the caller has already evaluated the arguments.
        if (level < Level()) return;
        std::ostringstream out;
        (out << ... << args);
        Write(level, out.str());
    }
};

}  // namespace engine
