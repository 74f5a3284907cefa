// The money rules on the game binary: purchases made by touches in the upgrade panel and the
// shop, killed with SIGKILL at seeded moments, never leave coins gone without the thing bought
// nor a thing without its coins; bad economy records in a save are dropped or clamped with one
// line each while the rest loads; a balance at the 32-bit top stays there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/save/SaveRunSupport.h"

namespace fs = std::filesystem;

namespace {

const char* COINS_KEY = "KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin";

struct MoneyRunTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_money_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A data folder holding only `save`.
    fs::path DataWith(const nlohmann::json& save) const {
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "gameData.json") << save.dump();
        return data;
    }
    static nlohmann::json Saved(const fs::path& data) {
        return nlohmann::json::parse(ReadAll(data / "gameData.json"), nullptr, false);
    }
    fs::path dir;
};

}  // namespace

TEST_F(MoneyRunTest, KilledDuringPurchasesTheCoinsAndWhatTheyBoughtAlwaysAddUp) {
    // BOOST, COIN REACH (150), close; SKINS; Ball_2 (200), Ball_4 (300), Ball_5 (400) and, on the
    // trails tab, Trail_2 (250), each with BUY.
    std::ofstream(dir / "buy.txt") << "2.5 tap 314 78\n3.3 tap 360 445\n3.8 tap 650 260\n4.5 tap 642 78\n"
                                      "6.0 tap 280 685\n6.5 tap 360 1200\n7.0 tap 597 685\n7.5 tap 360 1200\n"
                                      "8.0 tap 123 843\n8.5 tap 360 1200\n9.0 tap 432 545\n9.5 tap 280 685\n"
                                      "10.0 tap 360 1200\n";
    const std::map<std::string, int> prices = {{"Ball_2", 200}, {"Ball_4", 300}, {"Ball_5", 400}, {"Trail_2", 250}};
    constexpr int START = 1350;
    // What the save says was spent: the coins gone and the price of everything it holds.
    auto check = [&](const nlohmann::json& save, int& spent) {
        ASSERT_TRUE(save.is_object());
        int owned = save.contains("upgrades0") && save["upgrades0"].value("Level", 0) == 1 ? 150 : 0;
        if (save.contains("InventoryController_DBKey"))
            for (const auto& id : save["InventoryController_DBKey"]["AvailableItems"])
                if (prices.contains(id)) owned += prices.at(id);
        const int coins = save.value(COINS_KEY, 0);
        EXPECT_EQ(coins + owned, START) << save.dump();
        spent = owned;
    };

    // Unkilled first: every purchase goes through, and the run's length paces the kills.
    const auto begin = std::chrono::steady_clock::now();
    const fs::path whole = DataWith({{COINS_KEY, START}});
    const GameProcess r = RunGameProcess("--headless --max-seconds 11 --data-dir " + whole.string() +
                                             " --input-script " + (dir / "buy.txt").string(),
                                         30);
    const int runMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count());
    ASSERT_EQ(r.code, 0) << r.out;
    int spent = 0;
    check(Saved(whole), spent);
    ASSERT_EQ(spent, 1300) << "unkilled, every purchase went through";

    // Each kill comes at a seeded moment after the first purchase is on disk.
    uint64_t state = 15;
    int sawPartway = 0;
    for (int round = 0; round < 16; ++round) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int killAfterMs = static_cast<int>((state >> 33) % static_cast<uint64_t>(std::max(runMs * 6 / 10, 1)));
        SCOPED_TRACE("killed " + std::to_string(killAfterMs) + " ms after the first purchase");
        const fs::path data = DataWith({{COINS_KEY, START}});
        GameChild game({"--headless", "--max-seconds", "11", "--data-dir", data.string(), "--input-script",
                        (dir / "buy.txt").string()},
                       (dir / "out.txt").string());
        auto coinsOnDisk = [&] {
            const nlohmann::json save = Saved(data);
            return save.is_object() ? save.value(COINS_KEY, START) : START;
        };
        WaitUntil([&] { return coinsOnDisk() != START; }, 20, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        game.Signal(SIGKILL);
        game.Wait();
        check(Saved(data), spent);
        if (HasFailure()) break;
        sawPartway += spent > 0 && spent < 1300;
    }
    EXPECT_GT(sawPartway, 0) << "no kill landed between the first purchase and the last";
}

TEST_F(MoneyRunTest, BadEconomyRecordsAreDroppedOrClampedWithOneLineEachAndTheRestLoads) {
    const fs::path data = DataWith({
        {COINS_KEY, 1234},
        {"upgrades0", {{"Cost", 150.0}, {"Level", 99}}},
        {"upgrades1", {{"Cost", 200.0}, {"Level", -4}}},
        {"InventoryController_DBKey",
         {{"AvailableItems", {"Ball_1", "Ball_2", "Ghost_9", "Trail_1"}},
          {"ItemSetToCurrentItemIdDict", {{"Balls", "Ghost_9"}, {"Trails", "Trail_1"}}}}},
        {"MissionDB",
         {{"ActiveMissionConfigs",
           {{"0", {{"EventsCompleted", -5}}}, {"1", {{"EventsCompleted", 2}}}, {"77", {{"EventsCompleted", 3}}}}}}},
    });
    const GameProcess r = RunGameProcess("--headless --max-seconds 1 --data-dir " + data.string(), 30);
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* line : {"saved level 99 of upgrades0 is outside 0..10; using 10",
                             "saved level -4 of upgrades1 is outside 0..8; using 0",
                             "owned item 'Ghost_9' is not in the catalogue; dropped",
                             "worn item 'Ghost_9' is not an owned item of its set; wearing 'Ball_1'",
                             "saved mission 77 is not in the mission lists; dropped",
                             "saved count -5 of mission 0; using 0"})
        EXPECT_EQ(LinesWith(r.out, line).size(), 1u) << line << "\n" << r.out;

    const nlohmann::json save = Saved(data);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save[COINS_KEY], 1234);
    EXPECT_EQ(save["upgrades0"]["Level"], 10);
    EXPECT_EQ(save["upgrades1"]["Level"], 0);
    EXPECT_EQ(save["InventoryController_DBKey"]["AvailableItems"], nlohmann::json({"Ball_1", "Ball_2", "Trail_1"}));
    EXPECT_EQ(save["InventoryController_DBKey"]["ItemSetToCurrentItemIdDict"]["Balls"], "Ball_1");
    EXPECT_EQ(save["MissionDB"]["ActiveMissionConfigs"]["1"]["EventsCompleted"], 2);
    EXPECT_FALSE(save["MissionDB"]["ActiveMissionConfigs"].contains("77"));
}

TEST_F(MoneyRunTest, ABalanceAtTheTopOfItsRangeTakesAWinWithoutWrapping) {
    const fs::path data = DataWith({{COINS_KEY, INT_MAX - 7}});
    const GameProcess r = RunGameProcess("--headless --autoplay --max-seconds 16 --data-dir " + data.string(), 30);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(LinesWith(r.out, "autoplay: level 1 finished").size(), 1u) << r.out;
    EXPECT_EQ(Saved(data)[COINS_KEY], INT_MAX);
}
