/*
 * Checks that the session store keeps records by key and flags by name, and that Storage reads its
 * two JSON files from a given folder. The record test writes both through the caller's pointer and
 * through the store, so a store that copied its records would fail it.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/storage/SessionStore.h"
#include "engine/storage/Storage.h"

using namespace engine;
using storage_test::ScratchDir;

namespace {
struct Progress {
    int level = 1;
};
struct Other {
    int level = 0;
};
}  // namespace

TEST(SessionStoreTest, RecordsAreHeldByReference) {
    SessionStore session;
    auto p = std::make_shared<Progress>();
    session.Set("progress", p);
    p->level = 4;
    EXPECT_EQ(session.Get<Progress>("progress")->level, 4);
    session.Get<Progress>("progress")->level = 5;
    EXPECT_EQ(p->level, 5);

    EXPECT_EQ(session.Get<Other>("progress"), nullptr);  // stored as another type
    EXPECT_EQ(session.Get<Progress>("absent"), nullptr);
    EXPECT_EQ(session.GetOrCreate<Progress>("made").level, 1);
    // GetOrCreate has to hand back the stored record itself; with a copy, the Get below would
    // still read 1.
    session.GetOrCreate<Progress>("made").level = 9;
    EXPECT_EQ(session.Get<Progress>("made")->level, 9);

    session.DeleteKey("progress");
    EXPECT_FALSE(session.HasKey("progress"));
    EXPECT_EQ(p->level, 5);  // the holder's own reference lives on
}

TEST(SessionStoreTest, FlagsAndClear) {
    SessionStore session;
    session.SetFlag("tutorial", "done");
    EXPECT_EQ(session.GetFlag("tutorial"), "done");
    EXPECT_EQ(session.GetFlag("absent", "no"), "no");
    session.DeleteFlag("tutorial");
    EXPECT_FALSE(session.HasFlag("tutorial"));
    session.SetFlag("a", "1");
    session.GetOrCreate<Progress>("p");
    // Clear empties both kinds of entry, flags as well as records.
    session.Clear();
    EXPECT_FALSE(session.HasFlag("a"));
    EXPECT_FALSE(session.HasKey("p"));
}

TEST(StorageTest, LoadsBothFilesFromTheDataFolder) {
    ScratchDir dir;
    // Storage is given only the folder, so these two file names must match the ones it looks for.
    dir.Write("prefs.json", R"({"Coins": 12})");
    dir.Write("gameData.json", R"({"level": 3})");
    Storage storage(dir.path());
    EXPECT_EQ(storage.prefs().GetInt("Coins"), 12);
    EXPECT_EQ(storage.save().Get<int>("level"), 3);
    storage.session().SetFlag("x", "y");
    EXPECT_EQ(storage.session().GetFlag("x"), "y");
}
