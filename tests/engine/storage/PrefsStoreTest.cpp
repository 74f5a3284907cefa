/*
 * Checks the key-value store kept in prefs.json, where a change is written to disk as it is made,
 * with no separate commit. The tests set values through one PrefsStore and judge the result from
 * outside it, by parsing the file or by loading a second store from the same folder. They also pin
 * down what a read answers when the stored kind does not fit, when the backup moves on, and what
 * happens when the data folder is empty or missing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "StorageTestSupport.h"
#include "engine/storage/PrefsStore.h"

using namespace engine;
using nlohmann::json;
using storage_test::ScratchDir;

namespace {
// The log level is global to the process, so it is silenced for the test and put back afterwards.
struct PrefsStoreTest : ::testing::Test {
    void SetUp() override { Log::SetLevel(LogLevel::Off); }
    void TearDown() override { Log::SetLevel(LogLevel::Error); }
    ScratchDir dir;
};
}  // namespace

TEST_F(PrefsStoreTest, EveryChangeIsOnDiskAtOnce) {
    PrefsStore prefs(dir.path());
    prefs.Load();
    // After each step a second store, loading the file as a new run would, sees the same state.
    struct Step {
        const char* what;
        std::function<void(PrefsStore&)> change;
        json expected;
    };
    // The steps build on each other, so their order matters: `expected` is the whole file after
    // that step, not just the key it touched. The stored 0.1f must equal the double 0.1, which a
    // plain widening to 0.10000000149 would not.
    const Step steps[] = {
        {"set int", [](PrefsStore& p) { p.SetInt("Coins", 250); }, {{"Coins", 250}}},
        {"set float",
         [](PrefsStore& p) { p.SetFloat("TimePlayed", 0.1f); },
         {{"Coins", 250}, {"TimePlayed", 0.1}}},
        {"set string",
         [](PrefsStore& p) { p.SetString("Control", "1"); },
         {{"Coins", 250}, {"TimePlayed", 0.1}, {"Control", "1"}}},
        {"overwrite with another kind",
         [](PrefsStore& p) { p.SetString("Coins", "many"); },
         {{"Coins", "many"}, {"TimePlayed", 0.1}, {"Control", "1"}}},
        {"delete key",
         [](PrefsStore& p) { p.DeleteKey("Control"); },
         {{"Coins", "many"}, {"TimePlayed", 0.1}}},
        {"delete all", [](PrefsStore& p) { p.DeleteAll(); }, json::object()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(prefs);
        EXPECT_EQ(json::parse(dir.Read("prefs.json")), step.expected);
        // Opened while `prefs` is still alive, so the change cannot have waited for its
        // destructor.
        PrefsStore reloaded(dir.path());
        // Also after the last step: a file holding an empty object is still a file, not a first
        // run.
        EXPECT_EQ(reloaded.Load(), StoreSource::File);
        for (auto it = step.expected.begin(); it != step.expected.end(); ++it)
            EXPECT_TRUE(reloaded.HasKey(it.key()));
    }
    // Floats are written in their shortest form.
    prefs.SetFloat("TimePlayed", 0.1f);
    // The newline right after the number rules out further digits.
    EXPECT_NE(dir.Read("prefs.json").find("0.1\n"), std::string::npos) << dir.Read("prefs.json");
}

TEST_F(PrefsStoreTest, ValuesReadBackByKind) {
    dir.Write("prefs.json", R"({"i": 7, "f": 2.5, "s": "text", "whole": 3, "huge": 10000000000, "neg": -4})");
    PrefsStore prefs(dir.path());
    ASSERT_EQ(prefs.Load(), StoreSource::File);
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults: -1, -1.f, "-": a key holding another kind answers the default.
    const Case cases[] = {
        {"i", 7, 7.f, "-"},       {"f", -1, 2.5f, "-"},   {"s", -1, -1.f, "text"},   {"whole", 3, 3.f, "-"},
        {"huge", -1, 1e10f, "-"}, {"neg", -4, -4.f, "-"}, {"absent", -1, -1.f, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // 10000000000 does not fit an int and gives the default, not a cut-off value; 2.5 is not
        // rounded either.
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        // Whole numbers do read as floats, so 7 answers 7.f.
        EXPECT_EQ(prefs.GetFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(prefs.GetString(c.key, "-"), c.asString);
    }
    EXPECT_TRUE(prefs.HasKey("s"));
    EXPECT_FALSE(prefs.HasKey("absent"));
}

TEST_F(PrefsStoreTest, ChangesKeepThePreviousFileAsBackup) {
    PrefsStore prefs(dir.path());
    prefs.Load();
    prefs.SetInt("a", 1);
    // This write turns the file holding 1 into the backup.
    prefs.SetInt("a", 2);
    EXPECT_EQ(json::parse(dir.Read("prefs.json.bak")), json({{"a", 1}}));
    // Setting the value already stored writes nothing, so the backup still holds the one before.
    prefs.SetInt("a", 2);
    EXPECT_EQ(json::parse(dir.Read("prefs.json.bak")), json({{"a", 1}}));
}

TEST_F(PrefsStoreTest, EmptyDataFolderWritesNothing) {
    // The working folder belongs to the whole process, so it is remembered here and restored
    // below.
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);  // a stray relative write would land here
    {
        // Lives in its own block so that its destructor, too, runs while the scratch folder is the
        // current one.
        PrefsStore prefs("");
        EXPECT_EQ(prefs.Load(), StoreSource::Empty);
        prefs.SetInt("Coins", 5);
        prefs.SetString("Control", "2");
        // Having nowhere to write counts as success, not as a failed flush.
        EXPECT_TRUE(prefs.Flush());
        EXPECT_EQ(prefs.GetInt("Coins"), 5);
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("Control"));
    }
    ASSERT_EQ(chdir(before), 0);
    EXPECT_TRUE(dir.List().empty());
}

TEST_F(PrefsStoreTest, MissingDataFolderIsCreated) {
    // Neither `a` nor `b` exists yet, so both levels have to be made.
    const std::string nested = dir.File("a/b");
    PrefsStore prefs(nested);
    prefs.Load();
    prefs.SetInt("x", 1);
    EXPECT_TRUE(std::filesystem::exists(nested + "/prefs.json"));
}
