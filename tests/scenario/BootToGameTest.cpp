// Two runs of the game on one data folder: the boot scene starts the framework, opens the game
// scene through the scene switcher and commits the save on the way; the next run starts from
// what is on disk (here the player's switches, written as a previous run's switch would).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
int RunTetherdash(const std::string& args) {
    const std::string cmd = std::string(TETHERDASH_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> Events(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Index of the first event of `kind` whose fields include `fields`, or -1.
int Find(const std::vector<nlohmann::json>& events, const std::string& kind, const nlohmann::json& fields) {
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i]["kind"] != kind) continue;
        bool match = true;
        for (const auto& [k, v] : fields.items()) match = match && events[i].contains(k) && events[i][k] == v;
        if (match) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

TEST(BootToGame, BootOpensTheGameSceneAndTheNextRunReadsWhatWasSaved) {
    const fs::path dir = fs::temp_directory_path() / ("td_boot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string base = "--headless --max-seconds 3 --data-dir " + (dir / "data").string();

    ASSERT_EQ(RunTetherdash(base + " --events " + (dir / "a.jsonl").string()), 0);
    const auto first = Events(dir / "a.jsonl");
    const int boot = Find(first, "scene", {{"name", "Boot"}, {"index", 0}});
    const int game = Find(first, "scene", {{"name", "Game"}, {"index", 1}});
    const int commit = Find(first, "save", {{"op", "commit"}, {"ok", true}});
    const int settings = Find(first, "settings", {{"PlayHaptic", true}, {"PlaySound", true}});
    ASSERT_GE(boot, 0);
    ASSERT_GT(game, boot);
    EXPECT_GT(commit, boot);  // committed before the game scene came in
    EXPECT_LT(commit, game);
    EXPECT_GE(settings, 0);  // a fresh install starts with both switches on

    // The player switched vibration off in the first run (the record as SettingsManager stores it).
    const fs::path save = dir / "data" / "gameData.json";
    nlohmann::json saved = nlohmann::json::parse(std::ifstream(save));
    saved["GAME_SETTING_PAYLOAD_KEY"] = {{"PlayHaptic", false}, {"PlaySound", true}};
    std::ofstream(save) << saved.dump(2);

    ASSERT_EQ(RunTetherdash(base + " --events " + (dir / "b.jsonl").string()), 0);
    const auto second = Events(dir / "b.jsonl");
    EXPECT_GE(Find(second, "settings", {{"PlayHaptic", false}, {"PlaySound", true}}), 0);
    EXPECT_GE(Find(second, "scene", {{"name", "Game"}, {"index", 1}}), 0);
    // The second run's commit keeps the switch as it found it.
    const nlohmann::json after = nlohmann::json::parse(std::ifstream(save));
    EXPECT_EQ(after["GAME_SETTING_PAYLOAD_KEY"]["PlayHaptic"], false);
    fs::remove_all(dir);
}
