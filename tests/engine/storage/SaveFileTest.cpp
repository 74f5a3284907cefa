/*
 * Checks the game's save, a JSON object in gameData.json that is changed in memory and written on
 * request. Records describe themselves through a Fields method, and the tests store and read them
 * back, including records with missing, unknown, unreadable or out-of-range fields. The rest
 * follows the three ways to disk: Commit writes all pending changes, WriteThrough writes one key
 * at once, and WriteAtFrameEnd gathers keys until FlushFrameWrites or a commit. Init comes before
 * other use of a save, and a failed write must leave both the old file and the pending changes in
 * place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StorageTestSupport.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"

using namespace engine;
using nlohmann::json;
using storage_test::LogLinesOf;
using storage_test::ScratchDir;

namespace {
enum class Slot { Head, Body, Wheels };
}  // namespace
// These names are what the file holds, as in "Wheels", so the list has to keep step with the enum.
ENGINE_ENUM(Slot, Head, Body, Wheels)

namespace {
struct Upgrade {
    int level = 0;
    float progress = 0.f;
    // The same list of fields serves reading and writing; a member left out here would not reach
    // the file.
    void Fields(FieldVisitor& f) {
        f("level", level);
        f("progress", progress);
    }
    // Compares all members, so one added to the struct but forgotten in Fields shows up as a
    // failed round trip once FilledProfile gives it a value.
    bool operator==(const Upgrade&) const = default;
};

// Holds one field for each kind of value the tests store: numbers, text, an enum, lists, a set,
// maps with three kinds of key, and nested records. The initial values matter, as they are what
// remains when the file lacks a field or holds something unreadable.
struct Profile {
    int coins = 0;
    int64_t bigCounter = 0;
    float timePlayed = 0.f;
    double ratio = 0.0;
    bool soundOn = true;
    std::string name = "player";
    Slot slot = Slot::Head;
    std::vector<int> levels;
    // A vector<bool> hands out proxies instead of real bool references, so it cannot be filled
    // element by element like the other lists.
    std::vector<bool> seen;
    std::set<std::string> owned;
    std::map<Slot, int> bySlot;
    std::map<int, std::string> byIndex;
    std::map<std::string, Upgrade> upgrades;
    Upgrade current;
    std::vector<Upgrade> history;
    void Fields(FieldVisitor& f) {
        f("coins", coins);
        f("bigCounter", bigCounter);
        f("timePlayed", timePlayed);
        f("ratio", ratio);
        f("soundOn", soundOn);
        f("name", name);
        f("slot", slot);
        f("levels", levels);
        f("seen", seen);
        f("owned", owned);
        f("bySlot", bySlot);
        f("byIndex", byIndex);
        f("upgrades", upgrades);
        f("current", current);
        f("history", history);
    }
    bool operator==(const Profile&) const = default;
};

// Gives each field a value other than its default, so that a field lost on the way to the file or
// back makes the comparison fail.
Profile FilledProfile() {
    Profile p;
    p.coins = -42;
    // Too large for 32 bits.
    p.bigCounter = 9000000000LL;
    p.timePlayed = 0.1f;
    // Has no short decimal form, so enough digits must be written to get the same double back.
    p.ratio = 1.0 / 3.0;
    p.soundOn = false;
    // A letter outside ASCII and quotes that need escaping.
    p.name = "Zoë \"quoted\"";
    p.slot = Slot::Wheels;
    p.levels = {3, 1, 2};
    p.seen = {true, false, true};
    p.owned = {"rocket", "anchor"};
    p.bySlot = {{Slot::Body, 2}, {Slot::Wheels, 5}};
    // A negative key, which must survive being turned into text and back.
    p.byIndex = {{-1, "minus"}, {10, "ten"}};
    p.upgrades = {{"speed", {3, 0.25f}}, {"grip", {1, 0.75f}}};
    p.current = {7, 0.5f};
    p.history = {{1, 0.f}, {2, 1.f}};
    return p;
}

struct SaveFileTest : ::testing::Test {
    void SetUp() override { Log::SetLevel(LogLevel::Off); }
    void TearDown() override { Log::SetLevel(LogLevel::Error); }
    ScratchDir dir;
    // Parses the file itself instead of asking a SaveFile, so it shows what was really written and
    // not what is in memory.
    json OnDisk() const { return json::parse(dir.Read("gameData.json")); }
};
}  // namespace

TEST_F(SaveFileTest, RecordRoundTripsThroughTheFile) {
    const Profile saved = FilledProfile();
    {
        // Gone before the second save opens, so the record can only come from the file.
        SaveFile save(dir.path());
        EXPECT_EQ(save.Init(), StoreSource::Empty);
        save.Set("profile", saved);
        ASSERT_TRUE(save.Commit());
    }
    SaveFile again(dir.path());
    EXPECT_EQ(again.Init(), StoreSource::File);
    EXPECT_EQ(again.Get<Profile>("profile"), saved);
    // Enums are stored by member name, map keys as text.
    const json p = OnDisk()["profile"];
    EXPECT_EQ(p["slot"], "Wheels");
    EXPECT_EQ(p["bySlot"]["Body"], 2);
    EXPECT_EQ(p["byIndex"]["-1"], "minus");
    // The float is written in its shortest form, not widened to 0.10000000149.
    EXPECT_EQ(p["timePlayed"].dump(), "0.1");
}

TEST_F(SaveFileTest, RecordsFromOtherBuildsLoad) {
    // An older build never wrote the newer fields; a newer one wrote fields this build lacks,
    // at the top and inside nested records and maps.
    dir.Write("gameData.json", R"({
        "old": {"coins": 5, "slot": "Body"},
        "new": {"coins": 6, "gems": 100, "current": {"level": 2, "shine": true},
                "upgrades": {"speed": {"level": 4, "tier": "gold"}}}
    })");
    SaveFile save(dir.path());
    ASSERT_EQ(save.Init(), StoreSource::File);

    const Profile old = save.Get<Profile>("old");
    Profile expectOld;
    expectOld.coins = 5;
    expectOld.slot = Slot::Body;
    // Only the two stored fields differ from a fresh Profile; the rest keep their initial values.
    EXPECT_EQ(old, expectOld);

    const Profile newer = save.Get<Profile>("new");
    EXPECT_EQ(newer.coins, 6);
    // The unknown `shine` is skipped, and the missing `progress` stays 0.
    EXPECT_EQ(newer.current, (Upgrade{2, 0.f}));
    EXPECT_EQ(newer.upgrades.at("speed"), (Upgrade{4, 0.f}));
    EXPECT_EQ(newer.name, "player");
}

TEST_F(SaveFileTest, AnUnreadableFieldCostsThatFieldAlone) {
    dir.Write("gameData.json", R"({"p": {"coins": 3, "slot": "Tail", "name": 5, "ratio": 0.5,
        "levels": [1, "x", 3], "bySlot": {"Body": 2, "Fin": 1, "Head": "?"},
        "current": {"level": "high", "progress": 0.5}, "history": [{"level": 1}, 7]},
        "n": "seven", "q": [1]})");
    SaveFile save(dir.path());
    save.Init();
    Profile expected;
    expected.coins = 3;
    expected.ratio = 0.5;
    // The bad entry is dropped and the later ones move up, so 3 ends at index 1.
    expected.levels = {1, 3};
    expected.bySlot = {{Slot::Body, 2}};
    // `level` is unreadable and keeps 0, while its neighbour `progress` is still read.
    expected.current = {0, 0.5f};
    // 7 is no record, so that entry goes, and the one before it stays.
    expected.history = {{1, 0.f}};
    Profile read;
    const std::vector<std::string> lines = LogLinesOf([&] { read = save.Get<Profile>("p"); });
    EXPECT_EQ(read, expected);
    // One line per bad field or entry, each naming where it was.
    const char* where[] = {"/p/name", "/p/slot", "/p/levels/1", "/p/bySlot/Fin", "/p/bySlot/Head",
                           "/p/current/level", "/p/history/1"};
    // The lines come in the order of Profile::Fields and not of the file, where `slot` stands
    // before `name`. The count is asserted first because the loop indexes both lists.
    ASSERT_EQ(lines.size(), std::size(where));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(where[i]), std::string::npos) << lines[i];

    // What is no record at all costs the record: the caller's default stands.
    int n = 5;
    // A failed read leaves the variable as it was, here 5.
    EXPECT_FALSE(save.TryGet("n", n));
    EXPECT_EQ(n, 5);
    Profile fallback;
    fallback.coins = 77;
    // A list where a record should be gives back the caller's fallback whole, coins 77 included.
    EXPECT_EQ(save.Get<Profile>("q", fallback), fallback);
    EXPECT_EQ(save.Get<int>("absent", 9), 9);
    // Not rewritten: a later build that knows "Tail" still finds it.
    EXPECT_EQ(save.GetJson("n"), R"("seven")");
    EXPECT_NE(save.GetJson("p").find(R"("slot":"Tail")"), std::string::npos);
}

TEST_F(SaveFileTest, NumbersPastTheirLimitsAreClampedNotWrapped) {
    // Its fields cover both kinds of limit: ranges given in Fields, and the bare limits of the
    // type.
    struct Ranged {
        int level = 1;
        int plain = 0;
        float speed = 0.f;
        int64_t big = 0;
        void Fields(FieldVisitor& f) {
            // The last two arguments are the lowest and highest value allowed.
            f("level", level, 1, 1000);
            // With no range given, the limits of int apply.
            f("plain", plain);
            f("speed", speed, 0.f, 50.f);
            f("big", big);
        }
    };
    struct Case {
        const char* field;
        const char* stored;
        double expected;
    };
    // The stored number must be clamped before it is narrowed. 2147483648 wrapped into an int
    // would be negative and end at 1, not 1000; 18446744073709551615 read as a signed 64-bit
    // number would be -1, with the same result.
    const Case cases[] = {
        {"level", "0", 1},           {"level", "-5", 1},           {"level", "2147483648", 1000},
        {"level", "1e300", 1000},    {"level", "-1e300", 1},       {"level", "18446744073709551615", 1000},
        {"plain", "2147483648", 2147483647.0}, {"plain", "-2147483649", -2147483648.0},
        {"plain", "1e300", 2147483647.0},      {"speed", "1e300", 50},
        {"speed", "-3", 0},          {"big", "1e300", 9223372036854775807.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.stored);
        // Builds, for example, {"r": {"level": -5}}.
        dir.Write("gameData.json", std::string(R"({"r": {")") + c.field + "\": " + c.stored + "}}");
        SaveFile save(dir.path());
        save.Init();
        Ranged r;
        const auto lines = LogLinesOf([&] { r = save.Get<Ranged>("r"); });
        const std::string f = c.field;
        // One double can hold all four fields for the comparison. The largest int64 rounds to 2^63
        // as a double, and so does the expected literal, so the two still match exactly.
        const double got = f == "level"   ? r.level
                           : f == "plain" ? r.plain
                           : f == "speed" ? r.speed
                                          : static_cast<double>(r.big);
        EXPECT_EQ(got, c.expected);
        // A clamp is reported, once, with the path of the field.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("/r/" + f), std::string::npos) << lines[0];
    }
}

TEST_F(SaveFileTest, SetStoresACopyAndKeysCanBeListedAndDeleted) {
    SaveFile save(dir.path());
    save.Init();
    Profile p;
    p.coins = 1;
    save.Set("b", p);
    p.coins = 99;  // after Set: not in the save
    EXPECT_EQ(save.Get<Profile>("b").coins, 1);

    save.Set("a", 12);
    save.Set("c", std::vector<std::string>{"x", "y"});
    EXPECT_TRUE(save.SetJson("d", R"({"free": [1, 2.5, null]})"));
    // Text that does not parse is refused and leaves no key behind.
    EXPECT_FALSE(save.SetJson("e", "{not json"));
    EXPECT_FALSE(save.HasKey("e"));

    // In alphabetical order, although "b" was stored first.
    EXPECT_EQ(save.Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    const auto dump = save.Dump();
    ASSERT_EQ(dump.size(), 4u);
    EXPECT_EQ(dump[0], (std::pair<std::string, std::string>{"a", "12"}));
    EXPECT_EQ(dump[2].second, R"(["x","y"])");
    // The text comes back in compact form, without the spaces it was given with.
    EXPECT_EQ(save.GetJson("d"), R"({"free":[1,2.5,null]})");
    EXPECT_EQ(save.GetJson("e", "none"), "none");
    EXPECT_EQ(save.Get<std::vector<std::string>>("c"), (std::vector<std::string>{"x", "y"}));

    save.DeleteKey("b");
    EXPECT_FALSE(save.HasKey("b"));
    // "a", "c" and "d" are still there at this point.
    save.DeleteAll();
    EXPECT_TRUE(save.Keys().empty());
}

TEST_F(SaveFileTest, NothingReachesTheDiskBeforeCommit) {
    SaveFile save(dir.path());
    save.Init();
    save.Set("coins", 10);
    EXPECT_FALSE(dir.Has("gameData.json"));
    EXPECT_TRUE(save.dirty());
    ASSERT_TRUE(save.Commit());
    EXPECT_FALSE(save.dirty());
    // Clears the memory only; the file keeps its coins until the next commit.
    save.DeleteAll();
    EXPECT_TRUE(save.dirty());
    EXPECT_EQ(OnDisk(), json({{"coins", 10}}));
}

TEST_F(SaveFileTest, CommitKeepsThePreviousFileAsBackup) {
    SaveFile save(dir.path());
    save.Init();
    save.Set("v", 1);
    ASSERT_TRUE(save.Commit());
    EXPECT_FALSE(dir.Has("gameData.json.bak"));  // there was nothing before
    save.Set("v", 2);
    ASSERT_TRUE(save.Commit());
    save.Set("v", 3);
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(OnDisk(), json({{"v", 3}}));
    // The backup is one commit behind, so the value 1 is gone by now.
    EXPECT_EQ(json::parse(dir.Read("gameData.json.bak")), json({{"v", 2}}));
    // The exact list also shows that no temporary file stays behind.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"gameData.json", "gameData.json.bak"}));
}

TEST_F(SaveFileTest, WriteThroughWritesOnlyItsOwnKey) {
    dir.Write("gameData.json", R"({"kept": 1})");
    SaveFile save(dir.path());
    save.Init();
    // Left uncommitted on purpose: the write below must not carry it to disk.
    save.Set("pending", 2);
    ASSERT_TRUE(save.WriteThrough("direct", std::string("now")));
    EXPECT_EQ(OnDisk(), json({{"kept", 1}, {"direct", "now"}}));
    EXPECT_EQ(save.Get<std::string>("direct"), "now");
    // "direct" is saved, but "pending" still waits for a commit.
    EXPECT_TRUE(save.dirty());
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(OnDisk(), json({{"kept", 1}, {"direct", "now"}, {"pending", 2}}));
}

TEST_F(SaveFileTest, CrashBeforeTheRenameLeavesTheOldFile) {
    {
        SaveFile save(dir.path());
        save.Init();
        save.Set("coins", 10);
        ASSERT_TRUE(save.Commit());
    }
    // The process dies after the temporary file is written and synced, before its rename:
    // whether the temporary file is complete or cut short, the load must not look at it.
    for (const char* leftover : {R"({"coins": 99})", R"({"coins": 9)"}) {
        // An empty answer would mean that no temporary file was written, and the case would prove
        // nothing. The first leftover is whole JSON, the second lacks its closing brace.
        ASSERT_FALSE(AtomicFile::WriteTemp(dir.File("gameData.json"), leftover).empty());
        SaveFile after(dir.path());
        std::vector<std::string> lines = LogLinesOf([&] { EXPECT_EQ(after.Init(), StoreSource::File); });
        // A leftover is no reason for a log line, as the real file is intact.
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(after.Get<int>("coins"), 10);
        // The next commit simply replaces the leftover.
        after.Set("coins", 11);
        ASSERT_TRUE(after.Commit());
        EXPECT_FALSE(dir.Has("gameData.json.tmp"));
        // Restores the value that the second pass expects to load.
        after.Set("coins", 10);
        ASSERT_TRUE(after.Commit());
    }
}

TEST_F(SaveFileTest, RefusedWriteLeavesTheFileAndTheChangesPending) {
    SaveFile save(dir.path());
    save.Init();
    save.Set("coins", 10);
    ASSERT_TRUE(save.Commit());
    // A folder where the temporary file must go refuses the write even for a privileged user.
    std::filesystem::create_directory(dir.File("gameData.json.tmp"));
    save.Set("coins", 11);
    EXPECT_FALSE(save.Commit());
    // It goes through the same temporary file, so the folder blocks it too.
    EXPECT_FALSE(save.WriteThrough("gems", 1));
    EXPECT_TRUE(save.dirty());
    // The refused commit left the old file as it was, neither emptied nor half written.
    EXPECT_EQ(OnDisk(), json({{"coins", 10}}));
}

TEST_F(SaveFileTest, EmptyDataFolderKeepsTheSaveInMemory) {
    SaveFile save("");
    EXPECT_EQ(save.Init(), StoreSource::Empty);
    save.Set("coins", 3);
    // With no folder there is nothing to write, yet the commit succeeds and clears the pending
    // state, so callers need no special case.
    EXPECT_TRUE(save.Commit());
    EXPECT_TRUE(save.WriteThrough("gems", 4));
    EXPECT_FALSE(save.dirty());
    EXPECT_EQ(save.Get<int>("coins"), 3);
    EXPECT_EQ(save.Get<int>("gems"), 4);
}

TEST_F(SaveFileTest, CommitsAppearInTheEventLog) {
    Runtime rt;
    rt.events().CaptureInMemory(true);
    // The save is not handed the runtime, yet its commits must show up in that runtime's event
    // log.
    SaveFile save(dir.path());
    save.Init();
    save.Set("coins", 1);
    save.Commit();
    save.WriteThrough("gems", 2);
    // One event for the commit and one for the write-through.
    ASSERT_EQ(rt.events().captured().size(), 2u);
    EXPECT_NE(rt.events().captured()[0].find(R"("kind":"save")"), std::string::npos)
        << rt.events().captured()[0];
    EXPECT_NE(rt.events().captured()[1].find("write-through"), std::string::npos);
}

TEST_F(SaveFileTest, FrameWritesReachTheDiskTogetherInOneWrite) {
    dir.Write("gameData.json", R"({"kept": 1})");
    Runtime rt;
    rt.events().CaptureInMemory(true);
    SaveFile save(dir.path());
    save.Init();
    // An ordinary change beside the frame writes, to show that the flush leaves it alone.
    save.Set("pending", 2);
    save.WriteAtFrameEnd("coins", 10);
    save.WriteAtFrameEnd("stars", 1);
    // Stored twice in a frame: the later value wins, but each store keeps its own event line.
    save.WriteAtFrameEnd("coins", 11);
    rt.events().Write("after");
    // Readable at once, although the file has not changed yet.
    EXPECT_EQ(save.Get<int>("coins"), 11);
    EXPECT_EQ(OnDisk(), json({{"kept", 1}}));
    // Each store's line keeps its place; it and what came after wait for the write's outcome.
    EXPECT_TRUE(rt.events().captured().empty());

    ASSERT_TRUE(save.FlushFrameWrites());
    EXPECT_EQ(OnDisk(), json({{"kept", 1}, {"coins", 11}, {"stars", 1}}));
    // One write: the backup is the file from before the frame, not a half-way one.
    EXPECT_EQ(json::parse(dir.Read("gameData.json.bak")), json({{"kept", 1}}));
    // Expected three times for the three stores, even though they cover two keys and end in a
    // single write.
    const std::string stored = R"({"t":0,"kind":"save","file":"gameData.json","op":"write-through","ok":true})";
    EXPECT_EQ(rt.events().captured(),
              (std::vector<std::string>{stored, stored, stored, R"({"t":0,"kind":"after"})"}));
    // Nothing is left for the next frame.
    ASSERT_TRUE(save.FlushFrameWrites());
    // An empty flush succeeds without a write, so it adds no line.
    EXPECT_EQ(rt.events().captured().size(), 4u);
    EXPECT_TRUE(save.dirty());  // "pending" was never written through
}

TEST_F(SaveFileTest, ACommitTakesTheFramesWritesAlongAndARefusedOneSaysSo) {
    Runtime rt;
    rt.events().CaptureInMemory(true);
    SaveFile save(dir.path());
    save.Init();
    save.WriteAtFrameEnd("coins", 5);
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(OnDisk(), json({{"coins", 5}}));
    // The held-back line of the store comes first, followed by the commit's own.
    ASSERT_EQ(rt.events().captured().size(), 2u);
    EXPECT_NE(rt.events().captured()[0].find(R"("op":"write-through","ok":true)"), std::string::npos);
    EXPECT_NE(rt.events().captured()[1].find(R"("op":"commit","ok":true)"), std::string::npos);
    ASSERT_TRUE(save.FlushFrameWrites());
    EXPECT_EQ(rt.events().captured().size(), 2u);  // the commit wrote them: no second write

    // A folder in the temporary file's place makes the next write fail.
    std::filesystem::create_directory(dir.File("gameData.json.tmp"));
    save.WriteAtFrameEnd("coins", 6);
    EXPECT_FALSE(save.FlushFrameWrites());
    ASSERT_EQ(rt.events().captured().size(), 3u);
    // The line was held until the outcome was known, so it can report the failure.
    EXPECT_NE(rt.events().captured()[2].find(R"("op":"write-through","ok":false)"), std::string::npos);
    EXPECT_EQ(OnDisk(), json({{"coins", 5}}));
    EXPECT_TRUE(save.dirty());  // kept in memory for the next commit
    EXPECT_EQ(save.Get<int>("coins"), 6);
}

TEST_F(SaveFileTest, AStoreInAFrameIsOnDiskBeforeTheFrameIsDrawn) {
    // A renderer's stand-in: what the storage wrote when the frame is shown.
    struct Screen : Subsystem {
        // A high number, so that this Render comes late in the frame.
        int Order() const override { return 1000; }
        // Reads the disk in the middle of the frame; a look after Frame returns could not tell
        // whether the write came before the drawing.
        void Render() override { shown = json::parse(dir->Read("gameData.json")); }
        const ScratchDir* dir = nullptr;
        json shown;
    };
    Runtime rt;
    // The runtime takes ownership, and the pointer it returns is only borrowed.
    Storage* storage = rt.AddSubsystem(std::make_unique<Storage>(dir.path()));
    Screen* screen = rt.AddSubsystem(std::make_unique<Screen>());
    screen->dir = &dir;
    storage->save().WriteAtFrameEnd("coins", 7);
    // A single frame has to hold both the write and, after it, the drawing.
    rt.Frame(1.f / 60);
    EXPECT_EQ(screen->shown, json({{"coins", 7}}));
}
