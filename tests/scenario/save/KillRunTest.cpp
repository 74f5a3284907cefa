// The game killed with SIGKILL at seeded moments while the bot plays and commits, restarted on
// the same data folder each time: the save always reads back whole, nothing is ever moved aside
// as broken, and the saved level never goes back by more than one commit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/save/SaveRunSupport.h"

namespace fs = std::filesystem;

namespace {
struct KillRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_kill_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The saved level, or 0 when there is no save yet; fails the test when a file does not parse.
int SavedLevel(const fs::path& data) {
    int level = 0;
    for (const char* name : {"gameData.json", "gameData.json.bak", "prefs.json"}) {
        if (!fs::exists(data / name)) continue;
        const nlohmann::json j = nlohmann::json::parse(ReadAll(data / name), nullptr, false);
        EXPECT_TRUE(j.is_object()) << name << " does not read back: " << ReadAll(data / name);
        if (std::string(name) == "gameData.json" && j.is_object() && j.contains("GameLevelManager_DB_Key"))
            level = j["GameLevelManager_DB_Key"].value("CurrentLevelNumber", 0);
    }
    return level;
}
}  // namespace

TEST_F(KillRunTest, KilledAtRandomMomentsTheSaveStaysWholeAndTheLevelNeverGoesBack) {
    const fs::path data = dir / "data";
    uint64_t state = 20261225;  // a fixed seed: the same kill moments every run
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % 800);
    };
    constexpr int ROUNDS = 24;
    int last = 0;
    int rounds = 0;
    int stalled = 0;  // rounds in a row that got no further: a loaded machine plays slower
    for (int round = 0; round < ROUNDS; ++round) {
        const int killAfterMs = 30 + next() + 400 * stalled;
        GameChild game({"--headless", "--autoplay", "--seed", std::to_string(round), "--data-dir", data.string()},
                       (dir / "out.txt").string());
        // The kill clock starts once the game scene is up (its log is unbuffered), so a slow
        // start-up does not eat it.
        WaitUntil([&] { return ReadAll(dir / "out.txt").find("starting analytics") != std::string::npos; }, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        game.Signal(SIGKILL);
        const int status = game.Wait();
        // A run that ended before its kill (it should not) is fine too; a crash is not.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << ReadAll(dir / "out.txt");
        const int level = SavedLevel(data);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAfterMs) + " ms");
        EXPECT_GE(level, last - 1);
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".bad"), std::string::npos) << e.path();
        if (HasFailure()) break;
        stalled = level > last ? 0 : stalled + 1;
        last = std::max(last, level);
        ++rounds;
    }
    EXPECT_EQ(rounds, ROUNDS);
    // The kills did not stop the game from getting anywhere, and a normal start plays the level.
    EXPECT_GT(last, 1);
    const GameProcess r = RunGameProcess(
        "--headless --max-seconds 3 --data-dir " + data.string() + " --events " + (dir / "e.jsonl").string(), 30);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(ReadAll(dir / "e.jsonl").find(R"("outcome":"built","number":)" + std::to_string(SavedLevel(data))),
              std::string::npos);
}
