// Every shipped level played to its end by the real ball, headless, from a recorded touch script
// per level (tests/content/levels/finish/LevelN.txt): drags aim, releases fire the hook, and
// the ball swings hook after hook along the track until the hard-stop finish ends the level.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int RunLevelScript(const std::string& args) {
    const std::string cmd = std::string(TETHERDASH_BINARY) + " " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CountLines(const fs::path& events, const std::string& needle) {
    std::ifstream in(events);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
}

}  // namespace

TEST(LevelFinishRunTest, EveryShippedLevelCanBePlayedToItsFinish) {
    const fs::path scripts = fs::path(TETHERDASH_TEST_CONTENT_DIR) / "levels" / "finish";
    const fs::path dir = fs::temp_directory_path() / ("td_finish_" + std::to_string(::getpid()));
    int levels = 0;
    for (int n = 1;
         fs::exists(fs::path(TETHERDASH_CONTENT_DIR) / "levels" / ("Level" + std::to_string(n) + ".json"));
         ++n, ++levels) {
        const std::string level = "Level" + std::to_string(n);
        SCOPED_TRACE(level);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(fs::exists(scripts / (level + ".txt"))) << "no finishing script for " << level;
        const fs::path events = dir / "events.jsonl";
        ASSERT_EQ(RunLevelScript("--headless --max-seconds 150 --data-dir " + (dir / "data").string() +
                                 " --level-config levels/" + level + " --input-script " +
                                 (scripts / (level + ".txt")).string() + " --events " + events.string()),
                  0);
        EXPECT_GT(CountLines(events, "\"kind\":\"hook\",\"result\":\"attach\""), 3);
        EXPECT_EQ(CountLines(events, "\"name\":\"OnGameEnd\""), 1);
        EXPECT_EQ(CountLines(events, "\"to\":\"BallFinish\""), 1);
    }
    EXPECT_GE(levels, 6);
    fs::remove_all(dir);
}
