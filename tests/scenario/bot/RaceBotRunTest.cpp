// Races played by the real binary: a player who waits after the start is beaten by every
// computer ball and ranked last, the same race played at once is won with a reward, and the
// shipped list's markers promise only the kinds of level the list holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {

struct RaceBotRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_racebot_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Run(const std::string& args, const std::string& name) {
        const fs::path events = dir / (name + ".jsonl");
        RunGameProcess("--headless --seed 3 --data-dir " + (dir / name).string() + " --events " +
                       events.string() + " --level-config levels/race/Race1 --autoplay " + args);
        return ReadWholeFile(events);
    }
    fs::path dir;
};

}  // namespace

TEST_F(RaceBotRunTest, WaitingAfterTheStartLosesTheRaceAndPlayingAtOnceWinsIt) {
    const std::string late = Run("--autoplay-wait 40 --max-seconds 56", "late");
    const auto crossings = LinesWith(late, "\"race\":\"cross\"");
    ASSERT_EQ(crossings.size(), 4u) << late.substr(0, 2000);
    EXPECT_NE(crossings.back().find("\"name\":\"Player\",\"rank\":4"), std::string::npos) << crossings.back();
    EXPECT_EQ(LinesWith(late, "\"race\":\"result\"", "\"lost\"").size(), 1u);
    EXPECT_EQ(LinesWith(late, "\"kind\":\"level\"", "\"outcome\":\"fail\"").size(), 1u);
    EXPECT_TRUE(LinesWith(late, "\"kind\":\"level\"", "\"outcome\":\"success\"").empty());

    const std::string early = Run("--levels 1 --max-seconds 45", "early");
    const auto first = LinesWith(early, "\"race\":\"cross\"");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.front().find("\"name\":\"Player\",\"rank\":1"), std::string::npos) << first.front();
    EXPECT_EQ(
        LinesWith(early, "\"race\":\"standing\"", "\"name\":\"Player\",\"reward\":500,\"paid\":500").size(),
        1u);
    EXPECT_EQ(LinesWith(early, "\"kind\":\"level\"", "\"outcome\":\"success\"").size(), 1u);
}
