// How a run ends when it is told to from outside: SIGINT and SIGTERM quit as a clean quit does,
// and an event log the disk refused fails the run once it is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/save/SaveRunSupport.h"

namespace fs = std::filesystem;

namespace {

struct QuitRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_quit_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
}  // namespace

TEST_F(QuitRunTest, SigintAndSigtermCommitPrintTheSummaryAndExitZero) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        const fs::path events = dir / "events.jsonl", out = dir / "out.txt";
        fs::remove(events);
        GameChild game({"--headless", "--autoplay", "--data-dir", (dir / "data").string(), "--events", events.string()},
                       out.string());
        // Once the game scene is up and the bot has won a level, the save has something to lose.
        WaitUntil([&] { return ReadAll(events).find(R"("outcome":"success")") != std::string::npos; }, 10);
        game.Signal(signal);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(out);
        EXPECT_NE(ReadAll(out).find(" game seconds, "), std::string::npos) << ReadAll(out);
        // The final commit: every level won is in the save, the last one included.
        const std::string log = ReadAll(events);
        int wins = 0;
        for (size_t at = log.find(R"("outcome":"success")"); at != std::string::npos;
             at = log.find(R"("outcome":"success")", at + 1))
            ++wins;
        EXPECT_GE(wins, 1);
        EXPECT_NE(ReadAll(dir / "data" / "gameData.json").find("\"CurrentLevelNumber\": " + std::to_string(1 + wins)),
                  std::string::npos)
            << ReadAll(dir / "data" / "gameData.json");
        fs::remove_all(dir / "data");
    }
}

TEST_F(QuitRunTest, AnEventLogTheDiskRefusesIsReportedOnceAndFailsTheRun) {
    const GameProcess r =
        RunGameProcess("--headless --max-seconds 2 --data-dir " + (dir / "data").string() + " --events /dev/full", 30);
    EXPECT_EQ(r.code, 1) << r.out;
    size_t reports = 0;
    for (size_t at = r.out.find("cannot write the event log"); at != std::string::npos;
         at = r.out.find("cannot write the event log", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << r.out;
    EXPECT_NE(r.out.find("/dev/full: No space left on device"), std::string::npos) << r.out;
}
