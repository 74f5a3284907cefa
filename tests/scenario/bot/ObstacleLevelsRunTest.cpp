// The moving-obstacle, water, rocket and space-visit levels as runs of the real binary: the bot
// finishes each one and wins the races among them, rides a rocket to a space visit and back to
// finish the main level from where it left (its race on again), and skips rockets when told to;
// the computer racers get through every obstacle level on their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace obstacle_runs {

// The z of a line's "pos":[x,y,z].
float PosZ(const std::string& line) {
    const size_t at = line.find("\"pos\":[");
    const size_t z = line.find(',', line.find(',', at) + 1) + 1;
    return std::stof(line.substr(z));
}

struct ObstacleRun : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_obstacles_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    GameProcess Run(const std::string& args) {
        return RunGameProcess("--headless --seed 3 --data-dir " + (dir / "data").string() + " --events " +
                              (dir / "events.jsonl").string() + " " + args);
    }
    std::string Events() { return ReadWholeFile(dir / "events.jsonl"); }
    fs::path dir;
};

// A new level, and whether computer racers run it.
struct NewLevelCase {
    const char* level;
    bool race;
};

struct NewLevel : ObstacleRun, ::testing::WithParamInterface<NewLevelCase> {};

TEST_P(NewLevel, TheBotFinishesItAndWinsItsRace) {
    const NewLevelCase c = GetParam();
    const GameProcess r = Run(std::string("--level-config ") + c.level +
                              " --autoplay --skip-rockets --levels 1 --max-seconds 150");
    SCOPED_TRACE(r.out);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("autoplay: won 1 of 1 levels"), std::string::npos);
    // Won through the finish itself, not by a timeout.
    const std::string events = Events();
    EXPECT_EQ(LinesWith(events, "\"kind\":\"bot\"", "\"do\":\"finish\"").size(), 1u);
    if (!c.race) {
        EXPECT_TRUE(LinesWith(events, "\"race\":\"start\"").empty());
        return;
    }
    // The level is a race against its computer racers, and the bot's win is the race won.
    EXPECT_NE(r.out.find("race rank 1"), std::string::npos);
    EXPECT_EQ(LinesWith(events, "\"race\":\"result\"", "\"result\":\"won\"").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewLevel,
                         ::testing::Values(NewLevelCase{"levels/moving/Barrels", true},
                                           NewLevelCase{"levels/moving/Crates", true},
                                           NewLevelCase{"levels/moving/Waterways", true},
                                           NewLevelCase{"levels/moving/Launchpad", true},
                                           NewLevelCase{"levels/moving/Giants", true},
                                           NewLevelCase{"levels/moving/Colossus", true},
                                           NewLevelCase{"levels/moving/Strider", true},
                                           NewLevelCase{"levels/moving/Carnival", true},
                                           NewLevelCase{"levels/moving/Gauntlet", true},
                                           NewLevelCase{"levels/space/Space1", false},
                                           NewLevelCase{"levels/space/Space2", false},
                                           NewLevelCase{"levels/space/Space3", false},
                                           NewLevelCase{"levels/space/Space4", false}),
                         [](const ::testing::TestParamInfo<NewLevelCase>& info) {
                             return fs::path(info.param.level).stem().string();
                         });

// The racers on their own: the bot fires once and hangs, and every computer racer either crosses
// the finish within the bound or breaks (a broken racer is out of the race for good). A racer
// caught for ever at a giant, in a pool or behind a mover fails here with where it stopped.
struct RacersAlone : ObstacleRun, ::testing::WithParamInterface<const char*> {};

TEST_P(RacersAlone, EveryRacerCrossesTheFinishOrBreaks) {
    constexpr float BOUND = 100.f;  // game seconds after the start
    Run(std::string("--level-config ") + GetParam() + " --autoplay --autoplay-wait 105 --max-seconds 110");
    const std::string events = Events();
    const auto starts = LinesWith(events, "\"race\":\"start\"");
    ASSERT_FALSE(starts.empty());
    const std::string& start = starts.front();
    const float t0 = std::stof(start.substr(start.find("\"t\":") + 4));
    const size_t at = start.find("\"racers\":\"") + 10;
    std::istringstream names(start.substr(at, start.find('"', at) - at));
    int index = 0;
    for (std::string name; std::getline(names, name, ',');) {
        const std::string object = "\"object\":\"AIBall" + std::to_string(++index) + "\"";
        const auto cross = LinesWith(events, "\"race\":\"cross\"", "\"name\":\"" + name + "\"");
        const auto broke = LinesWith(events, object, "\"to\":\"AIBallKill\"");
        if (!cross.empty()) {
            EXPECT_LE(std::stof(cross.front().substr(cross.front().find("\"t\":") + 4)) - t0, BOUND) << cross.front();
        } else {
            const auto moves = LinesWith(events, object, "\"kind\":\"state\"");
            EXPECT_FALSE(broke.empty()) << name << " neither crossed nor broke; last: "
                                        << (moves.empty() ? std::string("none") : moves.back());
        }
    }
    EXPECT_GE(index, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, RacersAlone,
                         ::testing::Values("levels/moving/Barrels", "levels/moving/Crates",
                                           "levels/moving/Waterways", "levels/moving/Launchpad",
                                           "levels/moving/Giants", "levels/moving/Colossus",
                                           "levels/moving/Strider", "levels/moving/Carnival",
                                           "levels/moving/Gauntlet"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return fs::path(info.param).stem().string();
                         });

TEST_F(ObstacleRun, ARocketRideVisitsSpaceAndComesBackToFinishTheLevelFromWhereItLeft) {
    const GameProcess r =
        Run("--level-config levels/moving/Launchpad --autoplay --levels 1 --max-seconds 150");
    SCOPED_TRACE(r.out);
    ASSERT_EQ(r.code, 0);
    const std::string events = Events();
    EXPECT_EQ(LinesWith(events, "\"kind\":\"rocket\"", "\"latched\"").size(), 1u);
    EXPECT_EQ(LinesWith(events, "\"kind\":\"rocket\"", "\"visit level\"").size(), 1u);
    const auto visits = LinesWith(events, "\"outcome\":\"built\"", "\"from\":\"rocket\"");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_NE(visits[0].find("levels/space/"), std::string::npos) << visits[0];
    EXPECT_NE(visits[0].find("\"palette\":\"Rocket\""), std::string::npos) << visits[0];
    // Back on the main level the ball goes on from where it rode off, and the rocket is gone.
    const auto back = LinesWith(events, "\"kind\":\"rocket\"", "\"return\"");
    ASSERT_EQ(back.size(), 1u);
    const float leftZ = PosZ(back[0]);
    EXPECT_GT(leftZ, 40.f);  // well past the start
    const std::string afterReturn = events.substr(events.find(back[0]));
    const auto firstAim = LinesWith(afterReturn, "\"from\":\"BallReadyToAim\",\"to\":\"BallAiming\"");
    ASSERT_FALSE(firstAim.empty());
    EXPECT_NEAR(PosZ(firstAim[0]), leftZ, 3.f) << firstAim[0];
    // The level is a race: back from the visit its racers start again on the player's next touch.
    EXPECT_EQ(LinesWith(afterReturn, "\"race\":\"start\"").size(), 1u);
    EXPECT_EQ(LinesWith(events, "\"kind\":\"level\"", "\"outcome\":\"success\"").size(), 1u);
    EXPECT_EQ(LinesWith(events, "\"kind\":\"scorecard\"", "\"SPACE VISIT\"").size(), 1u);
}

TEST_F(ObstacleRun, TheBotToldToSkipRocketsNeverRidesOne) {
    const GameProcess r =
        Run("--level-config levels/moving/Launchpad --autoplay --skip-rockets --levels 1 --max-seconds 120");
    SCOPED_TRACE(r.out);
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(LinesWith(Events(), "\"kind\":\"rocket\"").empty());
    EXPECT_EQ(LinesWith(Events(), "\"kind\":\"level\"", "\"outcome\":\"success\"").size(), 1u);
}

TEST_F(ObstacleRun, SkipRocketsNeedsTheBot) {
    const GameProcess r = Run("--skip-rockets --max-seconds 0.1");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("--skip-rockets needs --autoplay"), std::string::npos) << r.out;
}

}  // namespace obstacle_runs
