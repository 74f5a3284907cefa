// The game binary on damaged save folders: what it builds, and what is left on disk after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/save/SaveRunSupport.h"

namespace fs = std::filesystem;

namespace {

struct SaveRecoveryRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_save_recovery_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
}  // namespace

// A damaged main file beside a good backup: the saved level is built, and one second of play
// later both the main file and the backup still hold it.
TEST_F(SaveRecoveryRunTest, DamagedSaveWithAGoodBackupPlaysTheSavedLevel) {
    const std::string saved =
        R"({"Dummy": "Dummy", "GameLevelManager_DB_Key": {"AtteptNumber": 1, "CurrentLevelNumber": 4,)"
        R"( "NextLevelSetToLoad": "Default"}})";
    std::ofstream(dir / "gameData.json.bak") << saved;
    std::ofstream(dir / "gameData.json") << R"({"Dummy": "Du)";
    const GameProcess r = RunGameProcess("--headless --max-seconds 2 --data-dir " + dir.string() + " --events " +
                                         (dir / "events.jsonl").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string events = ReadAll(dir / "events.jsonl");
    EXPECT_NE(events.find(R"("outcome":"built","number":4)"), std::string::npos) << events;
    EXPECT_NE(ReadAll(dir / "gameData.json").find(R"("CurrentLevelNumber": 4)"), std::string::npos);
    EXPECT_NE(ReadAll(dir / "gameData.json.bak").find(R"("CurrentLevelNumber": 4)"), std::string::npos);
    EXPECT_EQ(ReadAll(dir / "gameData.json.bad"), R"({"Dummy": "Du)");
}
