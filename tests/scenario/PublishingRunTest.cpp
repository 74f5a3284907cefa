// Publishing, as the program runs it: a forced treatment plays control style B through the bot's
// finger stream, a level's start and success reach the local analytics file exactly as the event
// log saw them, the remote configuration settles a first launch, and broken or hostile files
// around it never stop the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> JsonLines(const fs::path& path, const std::string& kind = "") {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (kind.empty() || j.value("kind", "") == kind) out.push_back(std::move(j));
    }
    return out;
}

struct PublishingRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_publishing_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    GameProcess Play(const std::string& extra) {
        return RunGameProcess("--headless --autoplay --levels 1 --max-seconds 60 --data-dir " + (dir / "data").string() +
                              " --events " + (dir / "events.jsonl").string() + " " + extra);
    }
    std::string Controls() {
        for (const auto& j : JsonLines(dir / "events.jsonl", "flow"))
            if (j.value("level", "") == "ready to start") return j.value("controls", "?");
        return "none";
    }
    fs::path dir;
};

}  // namespace

TEST_F(PublishingRunTest, AForcedTreatmentPlaysStyleBAndTheFileHoldsWhatTheEventLogSaw) {
    const GameProcess r = Play("--treatment ABTest2=T1");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("won 1 of 1"), std::string::npos) << r.out;
    EXPECT_EQ(Controls(), "B");

    std::vector<nlohmann::json> logged = JsonLines(dir / "events.jsonl", "analytics");
    std::vector<nlohmann::json> filed = JsonLines(dir / "data" / "analytics.jsonl");
    for (auto& j : logged) j.erase("kind");
    for (auto& j : filed) j.erase("utc");
    EXPECT_EQ(filed, logged);
    std::vector<std::string> names;
    for (const auto& j : filed) names.push_back(j["name"].get<std::string>() + ":" + std::to_string(j.value("level", 0)));
    EXPECT_NE(std::find(names.begin(), names.end(), "level_start:1"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "level_success:1"), names.end());
    EXPECT_EQ(filed.front()["name"], "app_activation");  // sent before the analytics SDK started
}

TEST_F(PublishingRunTest, TheRemoteValueSettlesTheFirstLaunchAndIsKept) {
    std::ofstream(dir / "data" / "remote_config.json") << R"({"ControlStyle": "1"})";
    ASSERT_EQ(RunGameProcess("--headless --autoplay --max-seconds 4 --data-dir " + (dir / "data").string() +
                             " --events " + (dir / "events.jsonl").string())
                  .code,
              0);
    EXPECT_EQ(Controls(), "B");
    // The remote value changes; this install keeps the one it got first.
    std::ofstream(dir / "data" / "remote_config.json") << R"({"ControlStyle": "0"})";
    ASSERT_EQ(RunGameProcess("--headless --autoplay --max-seconds 4 --data-dir " + (dir / "data").string() +
                             " --events " + (dir / "events.jsonl").string())
                  .code,
              0);
    EXPECT_EQ(Controls(), "B");
}

TEST_F(PublishingRunTest, BrokenFilesAndUnknownNamesAreOneLineEachAndTheGamePlays) {
    std::ofstream(dir / "data" / "remote_config.json") << "{\"ControlStyle\": ";
    std::ofstream(dir / "data" / "analytics.jsonl") << "not json\n";
    const GameProcess r = Play("--treatment ABTest9=T1 --treatment ABTest2=T9");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("won 1 of 1"), std::string::npos) << r.out;
    EXPECT_EQ(Controls(), "A");
    for (const char* line : {"remote configuration: ", "analytics: ", "no experiment 'ABTest9'", "'T9' is not a treatment"}) {
        const size_t at = r.out.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << r.out;
        EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << "more than one line: " << line << "\n" << r.out;
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "analytics.jsonl.bad"));
    EXPECT_FALSE(JsonLines(dir / "data" / "analytics.jsonl").empty());

    // An analytics file that cannot be written at all: one line, and the level is still won.
    fs::remove(dir / "data" / "analytics.jsonl");
    fs::create_directories(dir / "data" / "analytics.jsonl");
    const GameProcess unwritable = Play("");
    ASSERT_EQ(unwritable.code, 0) << unwritable.out;
    EXPECT_NE(unwritable.out.find("analytics: cannot write"), std::string::npos) << unwritable.out;
}
