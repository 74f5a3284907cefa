/*
 * Holds the program-wide threshold and prints messages that reach it to stderr, with a level
 * prefix and a newline.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogLevel g_level = LogLevel::Info;
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

void Log::SetLevel(LogLevel level) { g_level = level; }
LogLevel Log::Level() { return g_level; }

void Log::Write(LogLevel level, const std::string& message) {
    // Checked again because Write is public and can be called without passing Emit's check.
    if (level < g_level) return;
    std::fprintf(stderr, "[%s] %s\n", Prefix(level), message.c_str());
}

}  // namespace engine
