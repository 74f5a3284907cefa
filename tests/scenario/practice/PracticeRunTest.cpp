// Practice levels and treasure chests as runs of the real binary: the bot scores goals on every
// shipped practice level, a practice win pays exactly goals x BILLS_PER_GOAL x the practice
// multiple (plus its coins), and a chest taken on a race level waits on the merge board with
// its countdown kept across restarts, while a chest record the merge list cannot show is dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> Lines(const std::string& events, const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::istringstream in(events);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("kind", "") == kind) out.push_back(j);
    }
    return out;
}

struct PracticeRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_practice_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Save() const { return dir / "data" / "gameData.json"; }
    // A save that starts the run at level `n` of the list.
    void StartAtLevel(int n) {
        std::ofstream(Save()) << nlohmann::json{{"GameLevelManager_DB_Key",
                                                 {{"AtteptNumber", 1}, {"CurrentLevelNumber", n},
                                                  {"NextLevelSetToLoad", "Default"}}}};
    }
    nlohmann::json ReadSave() const { return nlohmann::json::parse(ReadWholeFile(Save())); }
    GameProcess Run(const std::string& args, const std::string& name) {
        events = dir / (name + ".jsonl");
        return RunGameProcess("--headless --seed 3 --data-dir " + (dir / "data").string() + " --events " +
                              events.string() + " " + args);
    }
    std::string Events() const { return ReadWholeFile(events); }
    fs::path dir, events;
};

struct ShippedPracticeLevel : PracticeRunTest, ::testing::WithParamInterface<int> {};

TEST_P(ShippedPracticeLevel, BotScoresGoalsAndWins) {
    const std::string level = "levels/practice/Practice" + std::to_string(GetParam());
    const GameProcess r = Run("--level-config " + level + " --autoplay --levels 1 --max-seconds 90", "run");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("autoplay: won 1 of 1 levels"), std::string::npos) << r.out;
    const auto goals = Lines(Events(), "goal");
    ASSERT_FALSE(goals.empty()) << level;
    const int total = goals.front()["total"];
    std::printf("%s: %zu goals scored of %d\n", level.c_str(), goals.size(), total);
    EXPECT_LE(static_cast<int>(goals.size()), total) << "a level holds as many goals as it asks for";
    const auto rewards = Lines(Events(), "reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["goals"], goals.size());
}

INSTANTIATE_TEST_SUITE_P(Practice, ShippedPracticeLevel, ::testing::Range(1, 7));

TEST_F(PracticeRunTest, APracticeWinPaysItsGoalsTimesTheMultipleAndItsCoins) {
    // At level 15 the practice multiple is 1 + 0.66 x 1, the coins' 1 + 0.25 x 3.
    StartAtLevel(15);
    const GameProcess r = Run("--level-config levels/practice/Practice2 --autoplay --levels 1 --max-seconds 90", "paid");
    ASSERT_EQ(r.code, 0) << r.out;
    const auto rewards = Lines(Events(), "reward");
    ASSERT_EQ(rewards.size(), 1u);
    const int goals = rewards[0]["goals"], coins = rewards[0]["coins"], total = rewards[0]["total"];
    EXPECT_GE(goals, 1);
    EXPECT_DOUBLE_EQ(rewards[0]["multiplier"].get<double>(), 1.66);
    const int practice = static_cast<int>(std::trunc(1.66f * static_cast<float>(goals * 50)));
    const int coinTerm = static_cast<int>(std::trunc(1.75 * coins * 5));
    EXPECT_EQ(total, practice + coinTerm);
    bool objectives = false;
    for (const auto& row : Lines(Events(), "scorecard"))
        if (row["title"] == "OBJECTIVES") {
            objectives = true;
            EXPECT_EQ(row["currency"], practice);
            EXPECT_EQ(row["value"], "x" + std::to_string(goals));
        }
    EXPECT_TRUE(objectives);
    EXPECT_EQ(Lines(Events(), "screen").back()["show"], "GameOverSuccessPractice");
    // The success screen's burst pays the total, and nothing else was spent or earned.
    EXPECT_EQ(ReadSave()["KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin"], total);
}

TEST_F(PracticeRunTest, AChestTakenOnARaceLevelWaitsOnTheBoardAcrossRestarts) {
    // A race level with a chest near its start, played as level 16: 30 s to unlock, 750 coins.
    StartAtLevel(16);
    const GameProcess race = Run("--level-config levels/Level5 --autoplay --levels 1 --max-seconds 90", "race");
    ASSERT_EQ(race.code, 0) << race.out;
    const auto taken = Lines(Events(), "container");
    ASSERT_EQ(taken.size(), 1u) << race.out;
    EXPECT_EQ(taken[0]["container"], "TreasureChest");
    EXPECT_EQ(taken[0]["unlock"], 30);
    EXPECT_EQ(taken[0]["coins"], 750);

    // The next load shows the board and places the chest; a bad chest record beside it goes.
    nlohmann::json save = ReadSave();
    save["KEY_PREFIX_MERGE_LOCATIONS"]["positionData"].push_back(
        {{"index", 7}, {"itemLevel", 99}, {"objectType", "ChestObject"}, {"coinAmt", 5}, {"unlockChestTime", 5.0},
         {"LastSpawnTimeString", "12/25/2026 07:00:00"}});
    std::ofstream(Save()) << save;
    const GameProcess board = Run("--max-seconds 3", "board");
    ASSERT_EQ(board.code, 0) << board.out;
    EXPECT_NE(board.out.find("dropped the stored object at cell 7"), std::string::npos) << board.out;
    auto chests = [&] {
        nlohmann::json out = nlohmann::json::array();
        const nlohmann::json stored = ReadSave();
        for (const auto& r : stored["KEY_PREFIX_MERGE_LOCATIONS"]["positionData"])
            if (r["objectType"] == "ChestObject") out.push_back(r);
        return out;
    };
    const nlohmann::json placed = chests();
    ASSERT_EQ(placed.size(), 1u) << placed.dump();
    EXPECT_EQ(placed[0]["coinAmt"], 750);
    EXPECT_EQ(placed[0]["unlockChestTime"], 30.0);

    // A restart keeps the chest where it is, counting from when it was first placed.
    ASSERT_EQ(Run("--max-seconds 2", "restart").code, 0);
    EXPECT_EQ(chests(), placed);
}

}  // namespace
