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

std::string LastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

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
        for (int i = 0; i < 2000 && ReadAll(events).find(R"("outcome":"success")") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.Signal(signal);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(out);
        EXPECT_NE(ReadAll(out).find(" game seconds, "), std::string::npos) << ReadAll(out);
        const std::string log = ReadAll(events);
        EXPECT_NE(LastLine(log).find(R"("kind":"save","file":"gameData.json","op":"commit","ok":true)"),
                  std::string::npos)
            << LastLine(log);
        // The level the bot reached is in the save.
        EXPECT_EQ(ReadAll(dir / "data" / "gameData.json").find(R"("CurrentLevelNumber": 1,)"), std::string::npos);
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
