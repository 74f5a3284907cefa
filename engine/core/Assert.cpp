/*
 * Sends failed checks through one process-wide handler pointer, which starts out as the function
 * that prints and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
void AbortOnFailure(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine check failed: %s (%s)\n", file, line, message, condition);
    std::abort();
}
AssertHandler g_assertHandler = &AbortOnFailure;
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    const AssertHandler previous = g_assertHandler;
    // Null restores the default, so the pointer is never null when AssertFailed calls through it.
    g_assertHandler = handler ? handler : &AbortOnFailure;
    return previous;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    g_assertHandler(condition, message, file, line);
}

}  // namespace engine
