#pragma once
// Checks for programmer errors at the engine's API boundaries (an index out of range, a call made
// with no runtime running). On in debug and sanitizer builds: a failed check reports its condition,
// message, file and line and stops the program. Compiled out elsewhere, where the call goes on as
// it always did. Bad content or player input is never an assert: it gets an error or a fallback.
#ifndef ENGINE_ASSERTS
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define ENGINE_ASSERTS 1
#else
#define ENGINE_ASSERTS 0
#endif
#endif

namespace engine {

using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Called on a failed check; the default one prints a line to stderr and aborts. A handler that
// returns lets the program go on (tests). Returns the handler it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

// Checked in every build (what ENGINE_ASSERT becomes where checks are on).
#define ENGINE_CHECK(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))

#if ENGINE_ASSERTS
#define ENGINE_ASSERT(condition, message) ENGINE_CHECK(condition, message)
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(condition))
#endif
