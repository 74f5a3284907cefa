// The runner as a player or a tool starts it: command line, exit codes, determinism.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {
GameProcess RunGame(const std::string& args) {
    return RunGameProcess(args);
}

// The process id keeps test processes running side by side out of each other's folders, and wiping
// first drops leftovers from an earlier process with the same id. The caller removes the folder
// when done.
fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / (name + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
}  // namespace

TEST(RunnerTest, BadCommandLinesAreRefusedWithUsageAndExitCode2) {
    // Options with their value missing, out of range or not a number. "nan" needs its own row
    // because C number parsing accepts it and every ordering comparison with it is false.
    const char* cases[] = {"--bogus",           "--seed",           "--seed -1", "--fps 0", "--fps x",
                           "--max-seconds nan", "--max-seconds -3", "--content"};
    for (const char* args : cases) {
        const GameProcess r = RunGame(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.out.find("usage: tetherdash"), std::string::npos) << args;
    }
}

TEST(RunnerTest, ASafeAreaIsFourPixelCountsTopRightBottomLeft) {
    const fs::path d = TempDir("td_safe_");
    const GameProcess good = RunGame("--headless --max-seconds 0.05 --safe-area 132,0,102,0 --data-dir " + d.string());
    EXPECT_EQ(good.code, 0) << good.out;
    // Each row breaks one rule: no value, too few, too many, negative, an empty field, too large,
    // not numbers.
    for (const char* bad : {"--safe-area", "--safe-area 1,2,3", "--safe-area 1,2,3,4,5", "--safe-area -1,0,0,0",
                            "--safe-area 1,2,,4", "--safe-area 0,0,0,9000", "--safe-area a,b,c,d"}) {
        const GameProcess r = RunGame(bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.out.find("--safe-area needs TOP,RIGHT,BOTTOM,LEFT"), std::string::npos) << bad << ": " << r.out;
    }
    fs::remove_all(d);
}

TEST(RunnerTest, HelpExplainsEveryOptionOfTheUsageLine) {
    const GameProcess r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    // The usage part ends at the first blank line. Without one it would take the whole output,
    // leaving the help empty and failing each option below.
    const std::string usage = r.out.substr(0, r.out.find("\n\n"));
    const std::string help = r.out.substr(usage.size());
    int options = 0;
    for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        // A bracketed "[--name]" yields "--name". With no delimiter left, substr clamps to the end
        // of the text.
        const size_t end = usage.find_first_of(" ]\n", at);
        const std::string option = usage.substr(at, end - at);
        ++options;
        // Each option starts a line of the help, followed by what it does.
        EXPECT_NE(help.find("\n  " + option + " "), std::string::npos) << option;
    }
    // Keeps the loop from passing on a usage text in which it found few options or none.
    EXPECT_GT(options, 15);
}

TEST(RunnerTest, HeadlessRunsAreDeterministicAndEndWithASummary) {
    const fs::path d = TempDir("td_runner_");
    // Two first launches: a later launch starts from what the first one stored.
    const std::string base = "--headless --seed 7 --max-seconds 3";
    const GameProcess a =
        RunGame(base + " --data-dir " + (d / "data_a").string() + " --events " + (d / "a.jsonl").string());
    const GameProcess b =
        RunGame(base + " --data-dir " + (d / "data_b").string() + " --events " + (d / "b.jsonl").string());
    ASSERT_EQ(a.code, 0) << a.out;
    ASSERT_EQ(b.code, 0) << b.out;
    // 3 s at 60 frames per second is 180 frames; 150 physics steps over the same time is one per
    // 0.02 s.
    EXPECT_NE(a.out.find("tetherdash: 3.000 game seconds, 180 frames, 150 physics steps"), std::string::npos)
        << a.out;
    const std::string events = ReadWholeFile(d / "a.jsonl");
    EXPECT_FALSE(events.empty());
    // Byte for byte, so a wall-clock time or the run's own folder name in an event would fail
    // here.
    EXPECT_EQ(events, ReadWholeFile(d / "b.jsonl"));
    std::istringstream lines(events);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
    fs::remove_all(d);
}

TEST(RunnerTest, BrokenContentStopsWithOneLineNamingTheFile) {
    const fs::path d = TempDir("td_badcontent_");
    // The scene has a name but no file. The temporary stream closes at the end of this statement,
    // so the text is on disk before the game starts.
    std::ofstream(d / "scenes.json") << R"({"scenes": [{"name": "Boot"}]})";
    const GameProcess r = RunGame("--headless --max-seconds 1 --content " + d.string() + " --data-dir " +
                                  (d / "data").string());
    // Bad content exits with 1, unlike a bad command line, which exits with 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("scenes.json: /scenes/0/file: expected the scene's file"), std::string::npos)
        << r.out;
    fs::remove_all(d);
}
