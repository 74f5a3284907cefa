// The save file through DBManager: defaults on a first start, stored copies, what survives into
// the next run (commits only) and the diagnostics.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/storage/Storage.h"
#include "game/framework/DBManager.h"
#include "game/framework/StorageKeys.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;
namespace fs = std::filesystem;

namespace {

// Both numbers start at 1, so a level of 1 read back in these tests means nothing stored was
// found; the tests store 4 or 5 to tell the two apart.
struct LevelPayload {
    int CurrentLevelNumber = 1;
    int AtteptNumber = 1;
    std::vector<int> Seen;
    // These strings are the keys in the save file. StoredFormUsesTheFieldNames looks for them in
    // the text and the recovery test writes "CurrentLevelNumber" by hand, so a renamed key no
    // longer matches either.
    void Fields(engine::FieldVisitor& f) {
        f("CurrentLevelNumber", CurrentLevelNumber);
        f("AtteptNumber", AtteptNumber);
        f("Seen", Seen);
    }
};

// One run of the application on a data folder: runtime, stores and an initialised DBManager.
struct AppRun {
    // Storage must be in the runtime before Init, which writes to disk and loads; without it Init
    // only reports that the runtime has no storage. Building a second AppRun on the same folder
    // therefore acts as starting the application again.
    explicit AppRun(const std::string& dir) : rt(Options(dir)) {
        rt.AddSubsystem(std::make_unique<engine::Storage>(dir));
        db = engine::GameObject::Create("DBManager")->AddComponent<DBManager>();
        db->Init();
    }
    static engine::RuntimeOptions Options(const std::string& dir) {
        engine::RuntimeOptions o = TestContentOptions();
        o.dataDir = dir;
        return o;
    }
    engine::Runtime rt;
    // Not owned here: the component sits on a scene object, and the pointer is for use only while
    // this run exists.
    DBManager* db = nullptr;
};

struct DBManagerTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        // Test name and process id keep tests that run at the same time out of each other's
        // folder. It is emptied first because a leftover save would turn a first start into a
        // later one.
        dir = (fs::temp_directory_path() /
               ("tetherdash-db-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid())))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads the main save file as it is on disk, not what DBManager holds in memory. If the file
    // can't be opened the text is empty, so a search for a key in it finds nothing.
    std::string SaveText() const {
        std::ifstream in(fs::path(dir) / "gameData.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

}  // namespace

TEST_F(DBManagerTest, FirstStartGivesDefaultsWithoutWritingThemBack) {
    AppRun run(dir);
    const LevelPayload p = run.db->GetPayload(StorageKeys::GAME_LEVEL_MANAGER, LevelPayload{});
    EXPECT_EQ(p.CurrentLevelNumber, 1);
    EXPECT_EQ(p.AtteptNumber, 1);
    // The default handed to GetPayload is only returned. Had the read stored it, the key would
    // exist now.
    EXPECT_FALSE(run.db->HasKey(StorageKeys::GAME_LEVEL_MANAGER));
    EXPECT_EQ(run.db->GetPayload<int>("count", 7), 7);
    // Init put the marker key straight on disk.
    EXPECT_TRUE(run.db->HasKey(StorageKeys::DUMMY));
    EXPECT_NE(SaveText().find("\"Dummy\""), std::string::npos);
}

TEST_F(DBManagerTest, StoredPayloadIsACopyMadeAtSetPayload) {
    AppRun run(dir);
    LevelPayload p;
    p.CurrentLevelNumber = 4;
    p.Seen = {1, 2};
    // p is changed after this call on purpose: the store must keep level 4 and {1, 2}, not follow
    // the caller's object to 99 and {1, 2, 3}.
    run.db->SetPayload(StorageKeys::GAME_LEVEL_MANAGER, p);
    p.CurrentLevelNumber = 99;
    p.Seen.push_back(3);
    LevelPayload read = run.db->GetPayload(StorageKeys::GAME_LEVEL_MANAGER, LevelPayload{});
    EXPECT_EQ(read.CurrentLevelNumber, 4);
    EXPECT_EQ(read.Seen, (std::vector<int>{1, 2}));
    // Each read is a new object.
    read.CurrentLevelNumber = 50;
    EXPECT_EQ(run.db->GetPayload(StorageKeys::GAME_LEVEL_MANAGER, LevelPayload{}).CurrentLevelNumber, 4);
}

TEST_F(DBManagerTest, OnlyCommittedProgressReachesTheNextRun) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture; what they need
        // comes in through the AppRun.
        void (*commit)(AppRun&);
        // 5 when the step put the progress on disk, 1 when the next run falls back to the default.
        int expectedLevel;
    };
    const Case cases[] = {
        {"killed without a commit", [](AppRun&) {}, 1},
        {"a clean quit", [](AppRun& r) { r.rt.SendApplicationQuit(); }, 5},
        {"commit asked for", [](AppRun& r) { r.db->CommitDB(); }, 5},
        {"focus lost", [](AppRun& r) { r.rt.SendApplicationFocus(false); }, 5},
        {"focus gained", [](AppRun& r) { r.rt.SendApplicationFocus(true); }, 1},
        {"before a scene switch", [](AppRun& r) { r.db->OnBeforeSwitchScene(); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder: the 5 saved by "a clean quit" would otherwise still be
        // there for "focus gained", which expects 1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            // The inner block ends the first run before the second opens the folder. Its
            // destruction must not commit by itself, or the "killed without a commit" case would
            // read 5.
            AppRun first(dir);
            LevelPayload p;
            p.CurrentLevelNumber = 5;
            first.db->SetPayload(StorageKeys::GAME_LEVEL_MANAGER, p);
            c.commit(first);
        }
        AppRun second(dir);
        EXPECT_EQ(second.db->GetPayload(StorageKeys::GAME_LEVEL_MANAGER, LevelPayload{}).CurrentLevelNumber,
                  c.expectedLevel);
    }
}

// A record its owner marks at every change is stored once, with the latest value, at the next
// commit; its owner may store it sooner, and an owner that is gone stores nothing.
TEST_F(DBManagerTest, ARecordMarkedForTheCommitIsStoredThenWithItsLatestValue) {
    AppRun run(dir);
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    int count = 0;
    int writes = 0;
    const auto changed = [&](int value) {
        count = value;
        // The callback reads count when it runs, not when it is marked, which is how the latest
        // value gets stored. The owner's transform ties the mark to the owner's life.
        run.db->SetPayloadAtCommit("count", *owner->transform(), [&] {
            ++writes;
            run.db->SetPayload("count", count);
        });
    };
    // Three marks under one key leave one pending write: nothing is stored until CommitDB, which
    // then runs the callback once with count at 3.
    changed(1);
    changed(2);
    changed(3);
    EXPECT_FALSE(run.db->HasKey("count"));
    run.db->CommitDB();
    EXPECT_EQ(run.db->GetPayload<int>("count", 0), 3);
    EXPECT_EQ(writes, 1);
    EXPECT_NE(SaveText().find("\"count\""), std::string::npos);

    changed(4);
    // Stores the value at once and uses up the mark: writes goes to 2 here, and the commit below
    // finds nothing pending and leaves it at 2.
    run.db->WritePending("count");
    EXPECT_EQ(run.db->GetPayload<int>("count", 0), 4);
    run.db->CommitDB();
    EXPECT_EQ(writes, 2);

    changed(5);
    // With the owner gone the pending callback is dropped, so 5 is never stored and the earlier 4
    // stays.
    engine::DestroyImmediate(owner);
    run.db->CommitDB();
    EXPECT_EQ(run.db->GetPayload<int>("count", 0), 4);
    EXPECT_EQ(writes, 2);
}

TEST_F(DBManagerTest, StoredFormUsesTheFieldNames) {
    AppRun run(dir);
    run.db->SetPayload(StorageKeys::GAME_LEVEL_MANAGER, LevelPayload{});
    run.db->CommitDB();
    const std::string text = SaveText();
    EXPECT_NE(text.find("\"CurrentLevelNumber\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"AtteptNumber\""), std::string::npos) << text;
}

TEST_F(DBManagerTest, DeleteAndDump) {
    AppRun run(dir);
    run.db->SetPayload<int>("a", 3);
    run.db->DeletePayload("a");
    EXPECT_FALSE(run.db->HasKey("a"));
    // SetUp left the level at Warning; it is lowered to Info before the capture so that the dumps
    // show up in the captured text.
    engine::Log::SetLevel(engine::LogLevel::Info);
    testing::internal::CaptureStderr();
    run.db->DumpDB();
    // Clearing takes the marker from Init away too: the first dump lists Dummy, the second has
    // nothing left to list.
    run.db->ClearDB();
    run.db->DumpDB();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Key:Dummy, Value:\"Dummy\""), std::string::npos) << out;
    EXPECT_NE(out.find("DB is empty"), std::string::npos) << out;
}

TEST_F(DBManagerTest, DeletePreferencesEmptiesThePreferencesStore) {
    AppRun run(dir);
    // Preferences are reached through the Storage subsystem, apart from the payloads, so the test
    // writes and checks them there and not through DBManager.
    engine::PrefsStore& prefs = run.rt.GetSubsystem<engine::Storage>()->prefs();
    prefs.SetInt("KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin", 40);
    run.db->DeletePreferences();
    EXPECT_FALSE(prefs.HasKey("KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin"));
}

TEST_F(DBManagerTest, RunWithoutStorageKeepsProgressInMemory) {
    // No Storage is added, unlike in AppRun. The message goes to stderr during Init, so the
    // capture has to start before that call.
    engine::Runtime rt(TestContentOptions());
    testing::internal::CaptureStderr();
    auto* db = engine::GameObject::Create("DBManager")->AddComponent<DBManager>();
    db->Init();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("DBManager: the runtime has no storage"), std::string::npos) << err;
    db->SetPayload<int>("n", 2);
    EXPECT_EQ(db->GetPayload<int>("n", 0), 2);
}

// Recovery as the game meets it: DBManager::Init writes its marker straight to disk and loads
// again, then play commits. Whatever state the main file is in, a good backup's progress is what
// the game plays, and it is still on disk (main file and backup) after the next run.
TEST_F(DBManagerTest, RecoveryKeepsTheBackupsProgress) {
    struct Main {
        const char* what;
        std::string bytes;  // written as the main file; "<missing>" and "<folder>" are special
    };
    // The garbage text starts with a zero byte, so its length of 12 is given: without it the
    // string would end at once and repeat the "empty" case. "wrong types" is valid JSON, but an
    // array where the save is an object.
    const Main mains[] = {
        {"missing", "<missing>"},
        {"empty", ""},
        {"truncated", R"({"Dummy": "Du)"},
        {"garbage", std::string("\x00\x9c garbage \xff", 12)},
        {"wrong types", R"(["GameLevelManager_DB_Key", {"CurrentLevelNumber": 9}])"},
        {"unreadable", "<folder>"},
    };
    struct Backup {
        const char* what;
        std::string bytes;  // "<missing>" for none
        int expectedLevel;
    };
    // Level 4 differs from the default of 1 and from the 9 inside the "wrong types" main file, so
    // the level read tells which source was used.
    const std::string good = R"({"Dummy": "Dummy", "GameLevelManager_DB_Key": {"CurrentLevelNumber": 4}})";
    const Backup backups[] = {
        {"good", good, 4},
        {"missing", "<missing>", 1},
        {"damaged", R"({"GameLevelManager_DB_Key": {"CurrentLevelNum)", 1},
    };
    engine::Log::SetLevel(engine::LogLevel::Off);
    const fs::path main = fs::path(dir) / "gameData.json";
    const fs::path bak = fs::path(dir) / "gameData.json.bak";
    auto write = [](const fs::path& p, const std::string& bytes) {
        if (bytes == "<missing>") return;
        if (bytes == "<folder>") {
            // A folder under the file's name can't be read as a file, and the entry inside it
            // means a plain remove of an empty folder would not get rid of it.
            fs::create_directories(p / "inside");
            return;
        }
        std::ofstream(p, std::ios::binary) << bytes;
    };
    auto level = [](AppRun& run) {
        return run.db->GetPayload(StorageKeys::GAME_LEVEL_MANAGER, LevelPayload{}).CurrentLevelNumber;
    };
    for (const Main& m : mains) {
        for (const Backup& b : backups) {
            // Six main files by three backups give 18 combinations, each on a fresh folder; the
            // trace names the pair that failed.
            SCOPED_TRACE(std::string("main ") + m.what + ", backup " + b.what);
            fs::remove_all(dir);
            fs::create_directories(dir);
            write(main, m.bytes);
            write(bak, b.bytes);
            {
                // Recovery happens inside this constructor, through Init. The level is checked
                // before the commits, so a later failure points at what was written and not at
                // what was loaded.
                AppRun first(dir);
                EXPECT_EQ(level(first), b.expectedLevel);
                first.db->CommitDB();  // the first scene switch
                first.db->CommitDB();  // and the next one rotates the backup again
            }
            // True for every main file that existed, empty ones included. Those must be set aside
            // as gameData.json.bad; a missing file leaves nothing to keep.
            const bool damagedMain = m.bytes != "<missing>";
            if (damagedMain && m.bytes != "<folder>") {
                std::ifstream in(fs::path(dir) / "gameData.json.bad", std::ios::binary);
                // The extra parentheses around the first iterator matter: without them this line
                // would declare a function. The bytes are compared exactly, hence the binary mode.
                const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                EXPECT_EQ(kept, m.bytes);
            } else if (damagedMain) {
                EXPECT_TRUE(fs::is_directory(fs::path(dir) / "gameData.json.bad"));
            }
            AppRun second(dir);
            EXPECT_EQ(level(second), b.expectedLevel);
            // The backup holds the progress as well: losing the main file now costs nothing.
            fs::remove(main);
            // With the main file removed, a level of 4 can only come from the backup. Where no
            // good backup existed, the expected 1 is still just the default.
            AppRun third(dir);
            EXPECT_EQ(level(third), b.expectedLevel);
        }
    }
}
