/*
 * Supplies the current time, from the system or a pinned value, and converts between UTC seconds
 * and local date text. Both conversions depend on the machine's time zone, so stored text read in
 * another zone can give a different instant.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
std::optional<int64_t> g_pinned;
}

int64_t Clock::UtcNowSeconds() {
    if (g_pinned) return *g_pinned;
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::Pin(std::optional<int64_t> utcSeconds) { g_pinned = utcSeconds; }

std::string Clock::ToLocalText(int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::optional<int64_t> Clock::FromLocalText(const std::string& text) {
    int mon = 0, day = 0, year = 0, h = 0, m = 0, s = 0;
    char tail = 0;
    // The extra %c detects trailing text: "01/02/2024 10:00:00x" yields 7 conversions and is
    // rejected, as is a trailing space.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &mon, &day, &year, &h, &m, &s, &tail) != 6) return std::nullopt;
    if (mon < 1 || mon > 12 || day < 1 || day > 31 || year < 1970 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 60)
        return std::nullopt;
    std::tm local{};
    local.tm_mon = mon - 1;
    local.tm_mday = day;
    local.tm_year = year - 1900;
    local.tm_hour = h;
    local.tm_min = m;
    local.tm_sec = s;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t);
}

}  // namespace engine
