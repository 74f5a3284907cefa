// ENGINE_CHECK is what ENGINE_ASSERT becomes in debug and sanitizer builds; it is checked in
// every build, so the report is tested in release builds too.
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Its own type, so the catch below takes only what ThrowReport threw and no other runtime_error.
struct AssertReport : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throwing carries the report out of the failed check to the test. The parts are joined with '|'
// so that one prefix can match message and condition together.
void ThrowReport(const char* condition, const char* message, const char* file, int line) {
    throw AssertReport(std::string(message) + "|" + condition + "|" + file + ":" + std::to_string(line));
}

// The check sits three lines further down, so adding or removing a line between the two breaks
// both tests.
constexpr int CHECK_LINE = __LINE__ + 3;

int CheckedAt(int index, int count) {
    ENGINE_CHECK(index >= 0 && index < count, "index out of range");
    return index;
}

}  // namespace

TEST(AssertTest, AFailedCheckReportsMessageConditionFileAndLineAndAPassingOneNothing) {
    // The handler outlives this test, so the previous one is put back at the end.
    const engine::AssertHandler previous = engine::SetAssertHandler(&ThrowReport);
    EXPECT_EQ(CheckedAt(2, 3), 2);
    try {
        // 3 is the first index past a count of 3.
        CheckedAt(3, 3);
        ADD_FAILURE() << "no report";
    } catch (const AssertReport& report) {
        const std::string what = report.what();
        EXPECT_EQ(what.rfind("index out of range|index >= 0 && index < count|", 0), 0u) << what;
        EXPECT_NE(what.find("AssertTest.cpp:" + std::to_string(CHECK_LINE)), std::string::npos) << what;
    }
    engine::SetAssertHandler(previous);
}

TEST(AssertTest, TheDefaultHandlerStopsTheProgramWithOneLine) {
    // This style runs the test binary again for the child process instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CheckedAt(-1, 3),
                 "AssertTest.cpp:" + std::to_string(CHECK_LINE) + ": engine check failed: index out of range");
}
