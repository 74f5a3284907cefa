#pragma once
// The wall clock, for the few things that follow real dates (chest countdowns, time played).
// Date-times are stored as local-time text in one general format, "MM/DD/YYYY HH:MM:SS".
// Tests and headless runs can pin the clock so results do not depend on the day.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Clock {
public:
    // Seconds since 1970 (UTC), or the pinned value.
    static int64_t UtcNowSeconds();
    // Pins the clock (tests, deterministic runs); nullopt releases it.
    static void Pin(std::optional<int64_t> utcSeconds);
    // Local date-time text for a UTC instant, and back (nullopt for text that does not parse).
    static std::string ToLocalText(int64_t utcSeconds);
    static std::optional<int64_t> FromLocalText(const std::string& text);
    // The culture's decimal separator for short number formats.
    static char DecimalSeparator() { return '.'; }
};

}  // namespace engine
