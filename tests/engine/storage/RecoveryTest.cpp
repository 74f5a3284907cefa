// The recovery rules, checked on both stores: a broken file is kept aside, the backup is tried,
// then defaults, with one log line; nothing already saved is lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "StorageTestSupport.h"
#include "engine/storage/JsonStoreFile.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveFile.h"

using namespace engine;
using storage_test::LogLinesOf;
using storage_test::ScratchDir;

namespace {
// Both stores keep a flat JSON object, so one backup text serves both.
struct StoreKind {
    const char* name;
    const char* file;
    // Loads the store from `dir`, optionally sets "k" to a new value and writes, and answers
    // where it loaded from and what "k" read before the change.
    std::function<StoreSource(const std::string& dir, std::string& k, const char* newK)> run;
};

const StoreKind KINDS[] = {
    {"prefs", "prefs.json",
     [](const std::string& dir, std::string& k, const char* newK) {
         PrefsStore prefs(dir);
         const StoreSource s = prefs.Load();
         k = prefs.GetString("k", "<absent>");
         if (newK) prefs.SetString("k", newK);
         return s;
     }},
    {"save", "gameData.json",
     [](const std::string& dir, std::string& k, const char* newK) {
         SaveFile save(dir);
         const StoreSource s = save.Init();
         k = save.Get<std::string>("k", "<absent>");
         if (newK) {
             save.Set("k", std::string(newK));
             save.Commit();
         }
         return s;
     }},
};

struct Corrupt {
    const char* name;
    std::string bytes;
};

const Corrupt CORRUPT[] = {
    {"empty", ""},
    {"whitespace", " \n\t "},
    {"truncated", R"({"k": "new", "more": [1, 2)"},
    {"array", R"(["k", "new"])"},
    {"scalar", R"("k")"},
    {"binary", std::string("\x00\xff\xfe\x01{\x9c\x80", 7)},
    {"trailing garbage", R"({"k": "new"} }{)"},
    // Valid JSON all the same: nested a million deep (copying it would overflow the stack), and
    // past the size a store file may have.
    {"nested a million deep", R"({"k": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}"},
    {"over the size limit", R"({"k": ")" + std::string(JsonStoreFile::MAX_FILE_BYTES, 'x') + R"("})"},
};

class RecoveryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Off); }
    void TearDown() override { Log::SetLevel(LogLevel::Error); }
    StoreSource Load(std::string& k, const char* newK = nullptr) {
        return GetParam().run(dir.path(), k, newK);
    }
    // One load with what it logged.
    struct Logged {
        StoreSource source{};
        std::string k;
        std::vector<std::string> lines;
    };
    Logged LoadLogged(const char* newK = nullptr) {
        Logged r;
        r.lines = LogLinesOf([&] { r.source = Load(r.k, newK); });
        return r;
    }
    std::string File(const std::string& suffix = "") const { return std::string(GetParam().file) + suffix; }
    ScratchDir dir;
};
}  // namespace

TEST_P(RecoveryTest, BrokenFileIsKeptAsideAndTheBackupUsed) {
    for (const Corrupt& c : CORRUPT) {
        SCOPED_TRACE(c.name);
        dir.Clear();
        dir.Write(File(), c.bytes);
        dir.Write(File(".bak"), R"({"k": "from backup"})");
        const Logged r = LoadLogged();
        EXPECT_EQ(r.source, StoreSource::Backup);
        EXPECT_EQ(r.k, "from backup");
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NE(r.lines[0].find(File(".bad")), std::string::npos) << r.lines[0];
        EXPECT_NE(r.lines[0].find("loaded"), std::string::npos) << r.lines[0];
        EXPECT_EQ(dir.Read(File(".bad")), c.bytes);  // kept byte for byte
        EXPECT_FALSE(dir.Has(File()));
    }
}

// A FIFO, a device or a folder where the file should be: refused at once (never waited on or
// read without end), moved aside, and the backup used.
TEST_P(RecoveryTest, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
    const std::string kinds[] = {"fifo", "device", "folder"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        dir.Clear();
        const std::string path = dir.File(File());
        const bool made = kind == "fifo"     ? ::mkfifo(path.c_str(), 0600) == 0
                          : kind == "device" ? ::symlink("/dev/zero", path.c_str()) == 0
                                             : std::filesystem::create_directory(path);
        ASSERT_TRUE(made);
        dir.Write(File(".bak"), R"({"k": "from backup"})");
        const Logged r = LoadLogged("next");
        EXPECT_EQ(r.source, StoreSource::Backup);
        EXPECT_EQ(r.k, "from backup");
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NE(r.lines[0].find("is not a regular file"), std::string::npos) << r.lines[0];
        EXPECT_TRUE(dir.Has(File(".bad")));
        // The next write made a real file again.
        EXPECT_NE(dir.Read(File()).find("next"), std::string::npos);
    }
}

TEST_P(RecoveryTest, EachBrokenFileGetsItsOwnName) {
    dir.Write(File(".bak"), R"({"k": "from backup"})");
    const std::vector<std::string> kept = {File(".bad"), File(".bad.1"), File(".bad.2")};
    for (size_t i = 0; i < kept.size(); ++i) {
        const std::string bytes = "broken #" + std::to_string(i);
        dir.Write(File(), bytes);
        std::string k;
        EXPECT_EQ(Load(k), StoreSource::Backup);
        EXPECT_EQ(dir.Read(kept[i]), bytes);
    }
    EXPECT_EQ(dir.Read(File(".bad")), "broken #0");
}

TEST_P(RecoveryTest, BrokenFileAndBrokenBackupStartFromDefaults) {
    dir.Write(File(), "{");
    dir.Write(File(".bak"), "[]");
    const Logged r = LoadLogged();
    EXPECT_EQ(r.source, StoreSource::Defaults);
    EXPECT_EQ(r.k, "<absent>");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].find("defaults"), std::string::npos) << r.lines[0];
    EXPECT_EQ(dir.Read(File(".bad")), "{");
    EXPECT_EQ(dir.Read(File(".bak.bad")), "[]");
}

TEST_P(RecoveryTest, BrokenFileWithoutBackupStartsFromDefaults) {
    dir.Write(File(), "\x01\x02");
    const Logged r = LoadLogged();
    EXPECT_EQ(r.source, StoreSource::Defaults);
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_TRUE(dir.Has(File(".bad")));
}

TEST_P(RecoveryTest, MissingFileFallsBackToTheBackup) {
    dir.Write(File(".bak"), R"({"k": "from backup"})");
    const Logged r = LoadLogged();
    EXPECT_EQ(r.source, StoreSource::Backup);
    EXPECT_EQ(r.k, "from backup");
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST_P(RecoveryTest, FirstRunIsQuiet) {
    const Logged r = LoadLogged();
    EXPECT_EQ(r.source, StoreSource::Empty);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(dir.List().empty());
}

TEST_P(RecoveryTest, WritingAfterRecoveryKeepsTheGoodBackup) {
    dir.Write(File(), "garbage");
    dir.Write(File(".bak"), R"({"k": "good"})");
    std::string k;
    Load(k, "next");
    // The broken file was never good, so it must not become the backup.
    EXPECT_EQ(dir.Read(File(".bak")), R"({"k": "good"})");
    EXPECT_EQ(Load(k, "after"), StoreSource::File);
    EXPECT_EQ(k, "next");
    // From now on the backup follows each write.
    EXPECT_NE(dir.Read(File(".bak")).find("next"), std::string::npos);
    EXPECT_EQ(dir.Read(File(".bad")), "garbage");
}

INSTANTIATE_TEST_SUITE_P(Stores, RecoveryTest, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.name); });
