// Analytics: each notification reaches the event log and, once started, the local file; the file
// stays whole JSON Lines under its cap, and a corrupt, full or unwritable file never stops the game.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/sdk/AnalyticsFileSink.h"
#include "game/sdk/AnalyticsService.h"
#include "game/sdk/StatsPublisher.h"

namespace fs = std::filesystem;
using namespace Vexlo::Tech;

namespace {

// A last line without a newline still comes back as a line, and a missing file gives an empty
// list, so a line count alone doesn't show that the file ends cleanly.
std::vector<std::string> FileLines(const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Each test gets a pinned clock and its own empty folder. The sink is left to the test to create,
// because several tests need something at its path first.
struct AnalyticsFileTest : ::testing::Test {
    void SetUp() override {
        // The pinned value shows up as the utc field, which lets a test compare whole lines of the
        // file.
        engine::Clock::Pin(1'700'000'000);
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("td_analytics_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / AnalyticsFileSink::FILE_NAME;
    }
    void TearDown() override {
        // The pin is set through a static call and would outlast the fixture, so it is released
        // here for the tests that follow.
        engine::Clock::Pin(std::nullopt);
        fs::remove_all(dir);
    }
    // Stderr lines of the analytics sink while `fn` runs.
    static int WarningsDuring(const std::function<void()>& fn) {
        ::testing::internal::CaptureStderr();
        // An exception from fn would leave the capture open, and gtest allows just one stderr
        // capture at a time.
        fn();
        const std::string err = ::testing::internal::GetCapturedStderr();
        int n = 0;
        // Counts the tag, not the lines. Searching again from at + 1 steps past the match just
        // found, otherwise the loop would find it forever.
        for (size_t at = err.find("analytics:"); at != std::string::npos; at = err.find("analytics:", at + 1)) ++n;
        return n;
    }
    fs::path dir, path;
};

struct FailingSink : IAnalyticsSink {
    void Write(const AnalyticsEvent&, double) override { throw std::runtime_error("sdk down"); }
};

}  // namespace

TEST(StatsPublisherTest, EachNotificationIsOneAnalyticsLineWithItsFields) {
    engine::Runtime rt;
    rt.events().CaptureInMemory(true);
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // Holds the part of the line after the common prefix. Numbers in progression names are padded
    // to three digits and longer ones are kept whole: 7 gives level_007, 40 gives level_040, 1234
    // gives level_1234.
    const Case cases[] = {
        {[] { StatsPublisher::LevelStart(3, "Level"); }, R"("name":"level_start","level":3})"},
        {[] { StatsPublisher::LevelSuccess(3, "Level"); }, R"("name":"level_success","level":3})"},
        {[] { StatsPublisher::LevelFail(12, "Level"); }, R"("name":"level_fail","level":12})"},
        {[] { StatsPublisher::SubLevelStart(7, "rocket", "2"); },
         R"("name":"progression","status":"start","progression01":"level_007","progression02":"rocket","progression03":"2"})"},
        {[] { StatsPublisher::SubLevelSuccess(1234, "rocket", "3"); },
         R"("name":"progression","status":"complete","progression01":"level_1234","progression02":"rocket","progression03":"3"})"},
        {[] { StatsPublisher::SubLevelFail(40, "rocket", "1"); },
         R"("name":"progression","status":"fail","progression01":"level_040","progression02":"rocket","progression03":"1"})"},
        {[] { StatsPublisher::PublishMergeItemProgress(12); },
         R"("name":"progression","status":"start","progression01":"ball_012"})"},
        {[] { StatsPublisher::TrackDesignEvent("UpgradeClick:2"); }, R"("name":"design","id":"UpgradeClick:2"})"},
        {[] { StatsPublisher::SetCustomDimension01("ControlStyle_T1"); },
         R"("name":"custom_dimension","dimension":1,"value":"ControlStyle_T1"})"},
        {[] { StatsPublisher::ActivateApp(); }, R"("name":"app_activation"})"},
    };
    for (const Case& c : cases) {
        const size_t before = rt.events().captured().size();
        c.call();
        // An assertion that stops the test, because back() on an empty list is undefined.
        ASSERT_EQ(rt.events().captured().size(), before + 1) << c.line;
        // The time is 0 in every case since no frame has run on this runtime.
        EXPECT_EQ(rt.events().captured().back(), std::string(R"({"t":0,"kind":"analytics",)") + c.line);
    }
    // These two calls leave no event, so the total stays at the ten lines of the table.
    StatsPublisher::SetCohortInGA("T1");
    StatsPublisher::LogRVShownFor("Shop");
    EXPECT_EQ(rt.events().captured().size(), std::size(cases));
}

TEST(StatsPublisherTest, AFailingSinkNeverThrowsIntoTheGame) {
    engine::Runtime rt;
    rt.events().CaptureInMemory(true);
    AnalyticsService::Current()->Start(std::make_unique<FailingSink>());
    // The level is global: it is off just for the call that fails, then put back for later tests.
    engine::Log::SetLevel(engine::LogLevel::Off);
    EXPECT_NO_THROW(StatsPublisher::LevelStart(1));
    engine::Log::SetLevel(engine::LogLevel::Warning);
    EXPECT_EQ(rt.events().captured().size(), 1u);  // the event log still saw it
}

TEST_F(AnalyticsFileTest, TheFileHoldsTheSameEventsAsTheEventLog) {
    engine::Runtime rt;
    rt.events().CaptureInMemory(true);
    // A cap of 1 MiB is far above what these few lines need, so rotation plays no part here.
    AnalyticsService::Current()->Start(std::make_unique<AnalyticsFileSink>(path.string(), 1 << 20));
    StatsPublisher::LevelStart(5);
    // The expected time after this half-second frame is 0.333, not 0.5: one long frame moves event
    // time by less than its own length.
    rt.Frame(0.5f);
    StatsPublisher::TrackDesignEvent("Inventory_GetCoins");
    EXPECT_EQ(FileLines(path), (std::vector<std::string>{
                                   R"({"utc":1700000000,"t":0,"name":"level_start","level":5})",
                                   R"({"utc":1700000000,"t":0.333,"name":"design","id":"Inventory_GetCoins"})"}));
    // A later run appends.
    AnalyticsService::Current()->Start(std::make_unique<AnalyticsFileSink>(path.string(), 1 << 20));
    StatsPublisher::LevelSuccess(5);
    // Two old lines plus one new. Fewer would mean that opening the file cut it; four would mean
    // that the replaced sink still writes.
    EXPECT_EQ(FileLines(path).size(), 3u);
}

TEST_F(AnalyticsFileTest, TheFileNeverPassesItsCapAndRotatesIntoOneOlderFile) {
    // A line here takes 56 to 58 bytes, so six or seven fit under 400 and forty events force
    // several rotations.
    const int64_t cap = 400;
    AnalyticsFileSink sink(path.string(), cap);
    for (int i = 0; i < 40; ++i) {
        // The loop counter doubles as the event time, which gives every line a sequence number for
        // the gap check below.
        sink.Write(AnalyticsEvent{"design"}.Str("id", "event_" + std::to_string(i)), i);
        // Checked after every write, since a file that passed the cap and was then rotated would
        // look fine at the end.
        ASSERT_LE(static_cast<int64_t>(fs::file_size(path)), cap) << i;
    }
    ASSERT_TRUE(fs::exists(sink.rotatedPath()));
    EXPECT_LE(static_cast<int64_t>(fs::file_size(sink.rotatedPath())), cap);
    const auto current = FileLines(path);
    const auto older = FileLines(sink.rotatedPath());
    for (const auto& line : current) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current.back().find("event_39"), std::string::npos);
    // The two files hold the newest events without a gap.
    const int firstCurrent = nlohmann::json::parse(current.front())["t"].get<int>();
    const int lastOlder = nlohmann::json::parse(older.back())["t"].get<int>();
    // Consecutive numbers across the two files show that the rotation neither dropped nor repeated
    // an event at the seam.
    EXPECT_EQ(lastOlder + 1, firstCurrent);

    // A file left larger than the cap (a smaller cap this run) is rotated before anything is added.
    AnalyticsFileSink smaller(path.string(), 100);
    // The constructor alone rotates, before any Write. This relies on the current file holding
    // over 100 bytes, which two lines of 58 already do.
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(AnalyticsFileTest, ACorruptFileIsMovedAsideAndANewOneBegins) {
    // The first case starts with a good line: one broken line is enough to move the whole file
    // aside.
    const std::pair<const char*, std::string> cases[] = {
        {"torn last line", "{\"name\":\"level_start\"}\n{\"name\":\"lev"},
        {"not JSON", "\x01\x02garbage\n"},
        {"JSON but not objects", "[1,2]\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Clears the .bad file of the previous case too, so the text compared below belongs to
        // this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the sink opens the file.
        std::ofstream(path, std::ios::binary) << text;
        std::unique_ptr<AnalyticsFileSink> sink;
        EXPECT_EQ(WarningsDuring([&] { sink = std::make_unique<AnalyticsFileSink>(path.string(), 4096); }), 1);
        sink->Write(AnalyticsEvent{"level_start"}.Int("level", 2), 0);
        EXPECT_EQ(FileLines(path).size(), 1u);
        std::ifstream aside(path.string() + ".bad", std::ios::binary);
        // Compared byte for byte: the old content is kept as it was, not repaired or trimmed.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
    }
}

TEST_F(AnalyticsFileTest, AnUnwritableFileTurnsTheSinkOffWithOneLine) {
    // Opening a folder for writing fails even for root, whom file permissions would not stop.
    fs::create_directories(path);  // a folder where the file should be
    std::unique_ptr<AnalyticsFileSink> sink;
    EXPECT_EQ(WarningsDuring([&] {
                  sink = std::make_unique<AnalyticsFileSink>(path.string(), 4096);
                  // The warning count covers the constructor and all five writes, so a sink that
                  // complained at every write would fail here.
                  for (int i = 0; i < 5; ++i) sink->Write(AnalyticsEvent{"level_start"}, 0);
              }),
              1);
    EXPECT_FALSE(sink->writing());
}

TEST_F(AnalyticsFileTest, AFullDiskLeavesOnlyWholeLines) {
    AnalyticsFileSink sink(path.string(), 1 << 20);
    sink.Write(AnalyticsEvent{"level_start"}.Int("level", 1), 0);
    const auto whole = fs::file_size(path);
    // The process may not grow files past a few more bytes: the next line only partly fits.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // The limit is on total file size, so 10 bytes remain, less than a line. With SIGXFSZ ignored,
    // going past it is a write error instead of the end of the process. Lowering just the soft
    // limit lets the test raise it again without privileges.
    small.rlim_cur = whole + 10;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int warnings = WarningsDuring([&] {
        sink.Write(AnalyticsEvent{"level_success"}.Int("level", 1), 1);
        // Comes after the failure, to show that the sink stays off and does not warn again.
        sink.Write(AnalyticsEvent{"level_start"}.Int("level", 2), 2);
    });
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Follows the restored limit: with the default action back while the limit was still low, a
    // large write would kill the test process.
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(sink.writing());
    // Exactly the old size, so the part of the second line that did fit has been cut off again.
    EXPECT_EQ(fs::file_size(path), whole);
    EXPECT_EQ(FileLines(path).size(), 1u);
}
