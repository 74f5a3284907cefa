// --level-config as a designer runs it: the description given is built through the level
// manager's override and plays like any level (Play on the merge screen, then the first touch);
// without it the saved level number picks the entry of the level list; a
// file that is missing, outside the content folder or not a level stops the run with one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/flow/FlowRun.h"

namespace fs = std::filesystem;

namespace {

GameProcess RunWithLevelConfig(const std::string& args) {
    return RunGameProcess(args);
}

std::string LinesOf(const fs::path& events, const std::string& kind) {
    std::ifstream in(events);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) lines += line + "\n";
    return lines;
}
std::string LevelLines(const fs::path& events) {
    return LinesOf(events, "level");
}

struct LevelConfigRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_levelcfg_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Base() const {
        return "--headless --max-seconds 2 --data-dir " + (dir / "data").string() + " --events " +
               (dir / "events.jsonl").string();
    }
    fs::path dir;
    const std::string content = TETHERDASH_CONTENT_DIR;
};

}  // namespace

TEST_F(LevelConfigRunTest, TheGivenDescriptionIsBuiltInsteadOfTheSavedLevel) {
    // A file path inside the content folder and a content path both name the same level.
    const std::pair<std::string, std::string> rows[] = {
        {content + "/levels/Level3.json", "levels/Level3.json"},
        {content + "/levels/../levels/Level6.json", "levels/Level6.json"},
        {"levels/Level5", "levels/Level5.json"},
    };
    for (const auto& [arg, file] : rows) {
        const GameProcess r = RunWithLevelConfig(Base() + " --level-config " + arg);
        ASSERT_EQ(r.code, 0) << arg << "\n" << r.out;
        const std::string levels = LevelLines(dir / "events.jsonl");
        EXPECT_NE(levels.find("\"from\":\"override\",\"file\":\"" + file + "\""), std::string::npos)
            << levels;
        EXPECT_EQ(levels.find("\"from\":\"list\""), std::string::npos) << levels;
    }
}

TEST_F(LevelConfigRunTest, TheGivenLevelWaitsForPlayAndTheFirstTouch) {
    // Where a new player's Play button is, as the game lays it out.
    engine::Vec2 play;
    {
        FlowRun layout((dir / "layout").string());
        play = layout.ScreenPointOf("MergeCanvas/PlayButton");
    }
    const std::string tapPlay = "2.0 tap " + std::to_string(play.x) + " " + std::to_string(play.y) + "\n";
    const std::string touch = "2.6 down 360 900\n2.65 move 340 930\n2.8 up\n";
    const std::pair<std::string, bool> rows[] = {
        {"", false},              // left alone: the ball waits on the merge screen
        {tapPlay, false},         // Play: ready, waiting for the first touch
        {tapPlay + touch, true},  // the first touch starts the level
        {touch, false},           // a touch without Play does nothing
    };
    for (const auto& [script, starts] : rows) {
        std::ofstream(dir / "script.txt") << script;
        const GameProcess r =
            RunWithLevelConfig("--headless --max-seconds 3.5 --data-dir " + (dir / "data").string() +
                               " --events " + (dir / "events.jsonl").string() + " --input-script " +
                               (dir / "script.txt").string() + " --level-config levels/Level3");
        ASSERT_EQ(r.code, 0) << script << "\n" << r.out;
        const std::string states = LinesOf(dir / "events.jsonl", "state");
        const bool ready = states.find("\"to\":\"BallReadyToAim\"") != std::string::npos;
        EXPECT_EQ(ready, !script.empty() && script.find("tap") != std::string::npos) << script << states;
        const std::string events = LinesOf(dir / "events.jsonl", "event");
        EXPECT_EQ(events.find("OnGameStart") != std::string::npos, starts) << script << events;
    }
}

TEST_F(LevelConfigRunTest, WithoutItTheSavedLevelNumberPicksTheListEntry) {
    const GameProcess r = RunWithLevelConfig(Base());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string levels = LevelLines(dir / "events.jsonl");
    EXPECT_NE(levels.find("\"number\":1,\"entry\":1,\"from\":\"list\",\"file\":\"levels/teach/Aim.json\""),
              std::string::npos)
        << levels;
    EXPECT_EQ(LinesOf(dir / "events.jsonl", "state").find("BallReadyToAim"), std::string::npos);
}

TEST_F(LevelConfigRunTest, ABadFileStopsTheRunWithOneLineNamingIt) {
    std::ofstream(dir / "outside.json") << R"({"type": "HCLevelConfig"})";
    struct Row {
        std::string arg;
        int code;
        std::string says;
    };
    const Row rows[] = {
        {(dir / "outside.json").string(), 1, "is outside the content folder"},
        {"levels/NoSuchLevel", 1, "'levels/NoSuchLevel' is neither a file nor a level"},
        {"../secrets.json", 1, "'../secrets.json' does not exist"},
        {content + "/config/GameConfig.json", 1, "is not a level description (type HCLevelConfig)"},
        {"", 2, "--level-config needs a level description file"},
    };
    for (const Row& row : rows) {
        const GameProcess r =
            RunWithLevelConfig(Base() + " --level-config " + (row.arg.empty() ? "" : "'" + row.arg + "'"));
        EXPECT_EQ(r.code, row.code) << row.arg << "\n" << r.out;
        EXPECT_NE(r.out.find(row.says), std::string::npos) << r.out;
        EXPECT_EQ(LevelLines(dir / "events.jsonl").find("\"built\""), std::string::npos) << row.arg;
    }
}
