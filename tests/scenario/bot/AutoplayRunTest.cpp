// --autoplay as a run of the real binary: the bot plays each shipped level from --level-config
// to its finish through the touch path, six levels in a row go from the merge screen through
// each success screen and give the same event log byte for byte every time, and the command
// line refuses --levels on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {

struct BotRun {
    int code = -1;
    std::string out;
    std::string events;
};

int CountLines(const std::string& events, const std::string& a, const std::string& b = "") {
    std::istringstream in(events);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    return n;
}

struct AutoplayRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_autoplay_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A fresh data folder per run, so every run starts from the same save.
    BotRun Run(const std::string& args, const std::string& name) {
        const fs::path data = dir / (name + "_data");
        const fs::path events = dir / (name + ".jsonl");
        const GameProcess run = RunGameProcess("--headless --data-dir " + data.string() + " --events " +
                                               events.string() + " " + args);
        BotRun r;
        r.out = run.out;
        r.code = run.code;
        r.events = ReadWholeFile(events);
        return r;
    }
    fs::path dir;
};

}  // namespace

// One row per shipped level; each row is its own test so CTest runs them side by side.
struct ShippedLevel : AutoplayRunTest, ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, TheBotFinishesItThroughTheTouchPath) {
    const int level = GetParam();
    const std::string file = "levels/Level" + std::to_string(level);
    const BotRun r =
        Run("--level-config " + file + " --autoplay --levels 1 --max-seconds 90 --seed 3", "level");
    SCOPED_TRACE(file + "\n" + r.out);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("autoplay: won 1 of 1 levels"), std::string::npos);
    // Won by the finish itself, with the level flow's outcome, not by a timeout.
    EXPECT_EQ(CountLines(r.events, "\"kind\":\"bot\"", "\"do\":\"finish\""), 1);
    EXPECT_EQ(CountLines(r.events, "\"kind\":\"level\"", "\"outcome\":\"success\""), 1);
    // A hard stop, or the bonus finish's platform.
    EXPECT_EQ(CountLines(r.events, "\"to\":\"BallFinish\"") +
                  CountLines(r.events, "\"kind\":\"bonus\"", "\"bonus\":\"hit\""),
              1);
    // Every shot went through the ball's own aim: finger down, drag, release. Only an aim the
    // finish cuts short fires nothing.
    const int aims = CountLines(r.events, "\"to\":\"BallAiming\"");
    const int shots = CountLines(r.events, "\"from\":\"BallAiming\",\"to\":\"BallShoot\"");
    EXPECT_GT(shots, 3);
    EXPECT_EQ(aims, shots + CountLines(r.events, "\"from\":\"BallAiming\",\"to\":\"BallFinish\""));
    EXPECT_EQ(aims, CountLines(r.events, "\"kind\":\"bot\"", "\"do\":\"shot\""));
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST_F(AutoplayRunTest, SixLevelsInARowThroughTheMergeScreenAndTheSuccessScreenTheSameEveryTime) {
    const std::string args = "--autoplay --levels 6 --max-seconds 600 --seed 3";
    const BotRun a = Run(args, "a");
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_NE(a.out.find("autoplay: won 6 of 6 levels"), std::string::npos) << a.out;
    // Each level from its Play on the merge screen, each win through its Next.
    EXPECT_EQ(CountLines(a.events, "\"kind\":\"level\"", "\"outcome\":\"success\""), 6);
    EXPECT_EQ(CountLines(a.events, "\"kind\":\"bot\"", "\"do\":\"PlayButton\""), 6);
    EXPECT_EQ(CountLines(a.events, "\"kind\":\"bot\"", "\"do\":\"NextButton\""), 5);
    for (const char* level : {"Aim", "Swing", "Gap", "Bonus", "Checkpoints", "Slide"})
        EXPECT_EQ(CountLines(a.events, std::string("\"file\":\"levels/teach/") + level + ".json\""), 1) << level;
    // The save holds the seventh level as the next one to play.
    const std::string save = ReadWholeFile(dir / "a_data" / "gameData.json");
    EXPECT_NE(save.find("\"CurrentLevelNumber\": 7"), std::string::npos) << save;

    const BotRun b = Run(args, "b");
    EXPECT_TRUE(a.events == b.events) << "the two event logs differ";
    EXPECT_EQ(a.out, b.out);
}

TEST_F(AutoplayRunTest, LevelsAskedForAndNotWonFailTheRun) {
    // Half a second is far too little for any level: the run says so and exits 1.
    const BotRun r = Run("--level-config levels/Level1 --autoplay --levels 1 --max-seconds 0.5", "short");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("autoplay: won 0 of 1 levels"), std::string::npos) << r.out;
}

TEST_F(AutoplayRunTest, TheCommandLineRefusesLevelsWithoutTheBot) {
    const std::pair<std::string, std::string> rows[] = {
        {"--levels 3", "--levels needs --autoplay"},
        {"--autoplay --levels 0", "--levels needs a whole number >= 1"},
        {"--autoplay --levels x", "--levels needs a whole number >= 1"},
        {"--autoplay --levels", "--levels needs a whole number >= 1"},
    };
    for (const auto& [args, says] : rows) {
        const BotRun r = Run(args + " --max-seconds 0.1", "cli");
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << args << "\n" << r.out;
    }
}
