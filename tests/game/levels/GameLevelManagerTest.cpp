// Level progression: which entry a level number plays, building on handled scene loads, wins and
// failures in the payload, what survives into the next run, the rocket and override branches.
#include <filesystem>
#include <fstream>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameConfig.h"
#include "tests/game/levels/LevelsFixture.h"

namespace {

// A slow reference for LoopedEntry: it takes off the length of the repeating tail until the number
// falls inside the list. With 100 entries looping from 50 the tail is 51 long, so 152 becomes 101
// and then 50.
int NaiveLoop(int n, int count, int loopStart) {
    while (n > count) n = n - (count - loopStart + 1);
    return n;
}

// Counts matching lines, not matches: a line that holds the needle twice still adds 1.
int CountOf(const std::vector<std::string>& lines, const std::string& needle) {
    int n = 0;
    for (const auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

using GameLevelManagerTest = DataDirTest;

}  // namespace

TEST(LevelLoop, NumbersPastTheEndRepeatTheTailFromTheLoopStart) {
    struct Row {
        int count, loopStart, level, entry;
    };
    // With 100 and 50 the tail is entries 50 to 100, so 101 restarts at 50, 151 reaches 100 and
    // 152 restarts again. With 3 and 3 the tail is a single entry, so every number past the end
    // plays entry 3.
    const Row rows[] = {{100, 50, 1, 1},     {100, 50, 100, 100}, {100, 50, 101, 50}, {100, 50, 150, 99},
                        {100, 50, 151, 100}, {100, 50, 152, 50},  {7, 1, 8, 1},       {7, 1, 15, 1},
                        {3, 3, 9, 3},        {3, 2, 4, 2},        {3, 2, 5, 3}};
    for (const Row& r : rows)
        EXPECT_EQ(GameLevelManager::LoopedEntry(r.level, r.count, r.loopStart), r.entry)
            << r.count << " entries from " << r.loopStart << ", level " << r.level;
    // Checks the result against the reference far past the end: for 100 and 50, level 400 lies in
    // the sixth pass through the tail. The pair 5 and 5 covers a tail of one entry.
    for (const auto& [count, loopStart] : {std::pair{100, 50}, {3, 2}, {7, 1}, {5, 5}})
        for (int level = 1; level <= 400; ++level)
            ASSERT_EQ(GameLevelManager::LoopedEntry(level, count, loopStart),
                      NaiveLoop(level, count, loopStart));
}

TEST_F(GameLevelManagerTest, FirstRunBuildsTheFirstEntryOnTheGameSceneOnly) {
    AppRun run(dir);
    GameLevelManager& levels = run.levels();
    EXPECT_EQ(levels.CurrentLevelNumber(), 1);
    EXPECT_EQ(levels.AttemptNumber(), 1);
    // No game controller exists until the game scene has loaded; further down the level manager
    // itself takes that role.
    EXPECT_EQ(Vexlo::Tech::VexloSDK::Existing()->Controller(), nullptr);

    run.rt.scenes().LoadScene("Other");
    EXPECT_EQ(run.rt.Find("Level"), nullptr);
    // Zero here means that the single event counted after the next load must come from the game
    // scene.
    EXPECT_EQ(CountOf(run.Lines("event"), "OnLevelLoaded"), 0);

    run.rt.scenes().LoadScene("Game");
    ASSERT_NE(run.rt.Find("Level"), nullptr);
    EXPECT_EQ(levels.CurrentLevelConfig()->assetPath(), "levels/levels/chain3.json");
    EXPECT_EQ(Vexlo::Tech::VexloSDK::Existing()->GetGameController<GameLevelManager>(), &levels);
    EXPECT_EQ(CountOf(run.Lines("event"), "OnLevelLoaded"), 1);
    EXPECT_EQ(CountOf(run.Lines("level"), "\"entry\":1"), 1);
    EXPECT_EQ(run.rocket().seenLevel, 1);
}

TEST_F(GameLevelManagerTest, PostedLevelNumbersLoopThroughTheList) {
    AppRun run(dir);
    // Three entries looping from entry 2.
    const std::pair<int, const char*> rows[] = {
        {2, "coins"}, {3, "bonus"}, {4, "coins"}, {5, "bonus"}, {6, "coins"}};
    // The repeating tail is entries 2 and 3, so its length is 2: level 4 becomes entry 2, level 5
    // entry 3, and level 6 goes through 4 to entry 2.
    for (const auto& [level, file] : rows) {
        // Posting only sets the number; the level is picked and built by the scene load that
        // follows, so the order of the two calls matters.
        run.levels().PostCurrentLevel(level);
        run.rt.scenes().LoadScene("Game");
        EXPECT_EQ(run.levels().CurrentLevelConfig()->assetPath(),
                  std::string("levels/levels/") + file + ".json")
            << "level " << level;
    }
}

TEST_F(GameLevelManagerTest, FailuresCountAttemptsWinsAdvanceAndBothSurviveACommittedRun) {
    {
        // Each block is one run of the app over the same data directory. The run ends with its
        // block, so the next one has only what was stored on disk.
        AppRun run(dir);
        run.levels().PostCurrentLevel(7);
        run.rt.scenes().LoadScene("Game");
        std::vector<int> before;
        run.levels().OnBeforeLevelComplete.AddListener(
            Vexlo::Tech::Callback<int>([&before](int level) { before.push_back(level); }));
        // Three failures raise the attempt from 1 to 4 and leave the level at 7. The win then
        // moves the level to 8 and leaves the attempt at 4.
        for (int i = 0; i < 3; ++i) run.levels().CompleteLevel(false, 0);
        run.levels().CompleteLevel(true, 0);
        EXPECT_EQ(run.levels().AttemptNumber(), 4);
        EXPECT_EQ(run.levels().CurrentLevelNumber(), 8);
        // Four calls, all with 7: listeners hear of the completion before the number advances,
        // even on the win.
        EXPECT_EQ(before, (std::vector<int>{7, 7, 7, 7}));
        EXPECT_EQ(run.levels().CurrencyCollectedInLevel(), 100);
        run.rt.SendApplicationFocus(false);  // going to the background commits
    }
    {
        AppRun run(dir);
        EXPECT_EQ(run.levels().CurrentLevelNumber(), 8);
        EXPECT_EQ(run.levels().AttemptNumber(), 4);
        // This would make the attempt 5; the next run still reads 4, which shows that counting a
        // failure does not write to disk by itself.
        run.levels().CompleteLevel(false, 0);  // never committed: lost with the run
    }
    {
        AppRun run(dir);
        EXPECT_EQ(run.levels().AttemptNumber(), 4);
        // Unlike CompleteLevel, posting needs no loss of focus to be stored: the run ends right
        // after it and the next one starts at 12.
        run.levels().PostCurrentLevel(12);  // committed at once
    }
    AppRun run(dir);
    EXPECT_EQ(run.levels().CurrentLevelNumber(), 12);
}

// A saved level record as damage or another build leaves it: each bad field costs that field
// (defaulted or clamped, one log line each), the good ones stand, and a win at the top level
// stays there instead of wrapping.
TEST_F(GameLevelManagerTest, SavedLevelRecordKeepsItsGoodFieldsAndStaysInRange) {
    struct Case {
        const char* record;
        int level, attempt;
        int logLines;
    };
    // Numbers out of range are clamped: 2147483648, one more than an int holds, gives 1000000000,
    // and -1e300 gives 1. A value of the wrong kind gives the default, so 2.5 becomes 1 and is not
    // cut to 2. A null counts as bad and costs a line, but an absent field takes its default
    // without one.
    const Case cases[] = {
        {R"({"CurrentLevelNumber": 7, "AtteptNumber": "two", "NextLevelSetToLoad": "Default"})", 7, 1, 1},
        {R"({"CurrentLevelNumber": 7, "AtteptNumber": 3, "NextLevelSetToLoad": "Hard"})", 7, 3, 1},
        {R"({"CurrentLevelNumber": 7, "AtteptNumber": null, "NextLevelSetToLoad": 4})", 7, 1, 2},
        {R"({"CurrentLevelNumber": 2147483648, "AtteptNumber": 2})", 1000000000, 2, 1},
        {R"({"CurrentLevelNumber": 1e300, "AtteptNumber": -1e300})", 1000000000, 1, 2},
        {R"({"CurrentLevelNumber": 0})", 1, 1, 1},
        {R"({"CurrentLevelNumber": -5})", 1, 1, 1},
        {R"({"CurrentLevelNumber": 2.5})", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The directory is emptied for each case, so nothing saved by the previous case's run can
        // mix with the record under test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the run opens it. The record is pasted in as raw text to keep its odd types.
        std::ofstream(dir + "/gameData.json")
            << R"({"Dummy": "Dummy", "GameLevelManager_DB_Key": )" << c.record << "}";
        // Capture starts before the run is constructed, because the record is first read during
        // startup.
        testing::internal::CaptureStderr();
        // The expected lines are warnings, so the level is lowered for this run. It is a global
        // setting and goes back to Error below.
        AppRun run(dir, "Boot", engine::LogLevel::Warning);
        run.rt.scenes().LoadScene("Game");  // reads the record again: no second line
        const std::string err = testing::internal::GetCapturedStderr();
        engine::Log::SetLevel(engine::LogLevel::Error);
        EXPECT_EQ(run.levels().CurrentLevelNumber(), c.level);
        EXPECT_EQ(run.levels().AttemptNumber(), c.attempt);
        size_t lines = 0;
        // The slash after the key matches paths to a field of the record, so the count is one for
        // each bad field reported.
        for (size_t at = err.find("/GameLevelManager_DB_Key/"); at != std::string::npos;
             at = err.find("/GameLevelManager_DB_Key/", at + 1))
            ++lines;
        EXPECT_EQ(lines, static_cast<size_t>(c.logLines)) << err;
        // Even the clamped number must find an entry: with three entries looping from 2, even
        // numbers past the end play entry 2, so 1000000000 does too.
        ASSERT_NE(run.levels().CurrentLevelConfig(), nullptr);
        run.levels().CompleteLevel(true, 0);
        // A record read as 7 moves to 8, while one at the top would become 1000000001 and is held
        // at the maximum.
        EXPECT_EQ(run.levels().CurrentLevelNumber(), std::min(c.level + 1, GameLevelManager::MAX_LEVEL_NUMBER));
    }
}

TEST_F(GameLevelManagerTest, TheRocketLevelReplacesTheNumberedOneAndKeepsItsNumber) {
    AppRun run(dir);
    FakeRocketLevelHelper& rocket = run.rocket();
    // The helper is set up before the scene load, since that is when the level to play is chosen.
    rocket.eligible = true;
    rocket.level = run.rt.assets().Load<HCLevelConfig>("levels/levels/coins");
    run.rt.scenes().LoadScene("Game");
    EXPECT_EQ(run.levels().CurrentLevelConfig(), rocket.level.get());
    EXPECT_TRUE(run.levels().IsPlayingRocketLevel());
    EXPECT_EQ(run.palettes().payload().WorldToPayloadConfigDict.count(PaletteWorld::Rocket), 1u);
    // Its palette comes after the build but before listeners hear of the level.
    std::vector<std::string> order;
    // Marks are collected in the order of the captured events. Repeats are kept, so the comparison
    // below also proves that each mark occurs once.
    for (const std::string& line : run.rt.events().captured())
        for (const char* mark : {"\"kind\":\"palette\"", "\"outcome\":\"built\"", "OnLevelLoaded"})
            if (line.find(mark) != std::string::npos) order.push_back(mark);
    EXPECT_EQ(order,
              (std::vector<std::string>{"\"outcome\":\"built\"", "\"kind\":\"palette\"", "OnLevelLoaded"}));
    run.levels().CompleteLevel(true, 0);
    // A rocket win leaves the number at 1, so the numbered level that was replaced is still to be
    // played.
    EXPECT_EQ(run.levels().CurrentLevelNumber(), 1);
    EXPECT_EQ(rocket.outcomes, std::vector<bool>{true});
}

TEST_F(GameLevelManagerTest, TheOverrideBuildsItsOwnDescription) {
    AppRun run(dir);
    auto level = run.rt.assets().Load<HCLevelConfig>("levels/levels/coins");
    // This works because Load hands out the same config object that the level manager reads; a
    // private copy would leave the override unseen.
    auto config = run.rt.assets().Load<GameConfig>("levels/GameConfig");
    config->SetOverrideHCLevelConfig(level);
    run.rt.scenes().LoadScene("Game");
    // Cleared only after the load has used it. Clearing it earlier would build the list entry,
    // while clearing it now leaves the built level current.
    config->SetOverrideHCLevelConfig(nullptr);
    EXPECT_EQ(run.levels().CurrentLevelConfig(), level.get());
    EXPECT_EQ(CountOf(run.Lines("level"), "\"from\":\"override\""), 1);
    EXPECT_EQ(CountOf(run.Lines("event"), "OnLevelLoaded"), 1);
}

TEST_F(GameLevelManagerTest, ALevelFromTheCommandLineIsBuiltOnEveryLoadAndReadiesTheBall) {
    HooksGuard hooks;
    std::vector<std::string> order;
    AppRun run(dir);
    // The hook notes how many load events exist when it runs. A count of 1 on the first load shows
    // that the ball is readied after the level has been announced, not before.
    LevelBuildHooks::Get().readyPlayerBall = [&] {
        order.push_back("ready after " + std::to_string(CountOf(run.Lines("event"), "OnLevelLoaded")) +
                        " loads");
    };
    auto level = run.rt.assets().Load<HCLevelConfig>("levels/levels/coins");
    run.levels().SetOverrideLevelConfig(level, true);
    run.rt.scenes().LoadScene("Game");
    run.rt.scenes().LoadScene("Game");
    EXPECT_EQ(run.levels().CurrentLevelConfig(), level.get());
    // One call to set the override serves both loads: it stays in force until it is replaced.
    EXPECT_EQ(CountOf(run.Lines("level"), "\"from\":\"override\""), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"ready after 1 loads", "ready after 2 loads"}));
    // Back to the list: the ball waits for Play again.
    run.levels().SetOverrideLevelConfig(nullptr, true);
    run.rt.scenes().LoadScene("Game");
    EXPECT_EQ(CountOf(run.Lines("level"), "\"from\":\"list\""), 1);
    // Still two entries, so the build from the list did not call the hook.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(GameLevelManagerTest, AListShorterThanItsLoopStartStopsTheBuild) {
    AppRun run(dir, "BootShort");
    // The list has 3 entries but the loop is to start at 5, so there is no tail to repeat. The
    // error has to name the file, the key, the count needed and the count found.
    const std::string message = ContentErrorOf([&] { run.rt.scenes().LoadScene("Game"); });
    for (const char* m : {"levels/list3.json", "/LevelDatas", "at least 5 entries", "the list has 3"})
        EXPECT_NE(message.find(m), std::string::npos) << message;
}

// The shipped boot scene and level list: every entry builds on a load of the game scene.
TEST(ShippedLevels, EveryEntryOfTheDefaultListBuilds) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    rt.scenes().LoadBuildList();
    rt.scenes().LoadScene(0);
    auto* levels = Vexlo::Tech::VexloSDK::Existing()->GetManager<GameLevelManager>();
    ASSERT_NE(levels, nullptr);
    auto list = rt.assets().Load<LevelListSO>("config/levels/Default");
    // Each level file once (the campaign plays some twice), and the first number past the list,
    // which loops back into it.
    std::vector<int> numbers;
    std::set<std::string> seen;
    // insert reports true only for a path not seen before, so a file used twice is built at its
    // first position. The + 1 turns the index into a level number.
    for (size_t i = 0; i < list->LevelDatas.size(); ++i)
        if (seen.insert(list->LevelDatas[i].Level.path()).second) numbers.push_back(static_cast<int>(i) + 1);
    numbers.push_back(static_cast<int>(list->LevelDatas.size()) + 1);
    for (int level : numbers) {
        levels->PostCurrentLevel(level);
        rt.scenes().LoadScene("Game");
        engine::GameObject* root = rt.Find("Level");
        // Fatal, because the next line dereferences the root.
        ASSERT_NE(root, nullptr) << "level " << level;
        EXPECT_GT(root->transform()->childCount(), 0) << "level " << level;
    }
}
