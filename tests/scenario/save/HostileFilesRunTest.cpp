// The game binary given files that are not what they claim: a start never blocks, never reads
// without end, and either carries on from what it can use or stops with a line naming the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {
struct HostileFilesRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_hostile_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // A hang must fail the test, not stall the suite.
    GameProcess Run(const std::string& args) const {
        return RunGameProcess("--headless --max-seconds 0.5 --data-dir " + (dir / "data").string() + " " + args, 30);
    }
    fs::path dir;
};
}  // namespace

TEST_F(HostileFilesRunTest, InputScriptsThatAreNoRegularFileAreRefused) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "fifo", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir / "folder", "is not a regular file"},
    };
    for (const auto& [file, why] : cases) {
        const GameProcess r = Run("--input-script " + file.string());
        EXPECT_EQ(r.code, 1) << file << ": " << r.out;
        EXPECT_NE(r.out.find(file.string() + ": /: expected a readable input script file"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(why), std::string::npos) << r.out;
    }
}

TEST_F(HostileFilesRunTest, SaveAndPreferencesThatAreFifosAreMovedAsideAndTheGamePlays) {
    for (const char* name : {"gameData.json", "prefs.json"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        ASSERT_EQ(::mkfifo((dir / "data" / name).c_str(), 0600), 0);
        const GameProcess r = Run("");
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("is not a regular file"), std::string::npos) << r.out;
        EXPECT_TRUE(fs::is_fifo(dir / "data" / (std::string(name) + ".bad")));
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "gameData.json"));
}
