// Per-run records and flags: replaced, shared by reference, read once, and kept across loads on
// the persistent framework registry.
#include "engine/core/GameObject.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;

namespace {
// This and History are unrelated record types, which lets a test store one and ask for the other.
struct RocketCoins : ISessionData {
    int Coins = 0;
};
struct History : ISessionData {
    std::set<int> Levels;
};

struct SessionManagerTest : FrameworkTest {
    void SetUp() override {
        // The base SetUp goes first because it readies the runtime's log and scene list. This
        // manager isn't started by a registry, so Init is called by hand.
        FrameworkTest::SetUp();
        session = engine::GameObject::Create("SessionManager")->AddComponent<SessionManager>();
        session->Init();
    }
    SessionManager* session = nullptr;
};
}  // namespace

TEST_F(SessionManagerTest, RecordsAreReplacedSharedAndReadOnceWhenRemoved) {
    auto fallback = std::make_shared<RocketCoins>();
    // Compared by pointer: a missing key gives back the very object passed as the default, not a
    // copy.
    EXPECT_EQ(session->GetDataFromSession<RocketCoins>("KEY_ROCKET_LEVEL_SESSION_DATA", fallback), fallback);

    auto first = std::make_shared<RocketCoins>();
    first->Coins = 5;
    session->AddDataToSession("KEY_ROCKET_LEVEL_SESSION_DATA", first);
    auto second = std::make_shared<RocketCoins>();
    second->Coins = 9;
    // Adding under a key already in use replaces the record, so the first one's 5 is gone. The 9
    // stored here plus the 1 added below gives the 10 read at removal.
    session->AddDataToSession("KEY_ROCKET_LEVEL_SESSION_DATA", second);

    // Held by reference: a change through a fetched record is what the next reader sees.
    session->GetDataFromSession<RocketCoins>("KEY_ROCKET_LEVEL_SESSION_DATA")->Coins += 1;
    EXPECT_EQ(session->GetAndRemoveDataFromSession<RocketCoins>("KEY_ROCKET_LEVEL_SESSION_DATA")->Coins, 10);
    // The read above took the record out, so the key counts as missing and the default comes back.
    EXPECT_EQ(session->GetAndRemoveDataFromSession<RocketCoins>("KEY_ROCKET_LEVEL_SESSION_DATA", fallback),
              fallback);
}

TEST_F(SessionManagerTest, FlagIsReportedOnceByCheckAndClear) {
    const std::string flag = "SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL";
    EXPECT_FALSE(session->CheckSessionFlagAndClear(flag));
    session->AddFlagToSession(flag);
    // A flag is either set or not, with no count kept. After two adds, one
    // CheckSessionFlagAndClear is enough to clear it, and the next reports false.
    session->AddFlagToSession(flag);
    EXPECT_TRUE(session->IsSessionFlagEnabled(flag));
    EXPECT_TRUE(session->CheckSessionFlagAndClear(flag));
    EXPECT_FALSE(session->CheckSessionFlagAndClear(flag));
    session->AddFlagToSession(flag);
    session->RemoveFlagFromSession(flag);
    EXPECT_FALSE(session->IsSessionFlagEnabled(flag));
}

TEST_F(SessionManagerTest, ReadingAsAnotherRecordTypeIsReportedAndGivesTheDefault) {
    session->AddDataToSession("SESSION_KEY_TREASURE_HISTORY_PAYLOAD", std::make_shared<History>());
    auto fallback = std::make_shared<RocketCoins>();
    testing::internal::CaptureStderr();
    // A record of the wrong type is handled like a missing one, except that the error names both
    // the stored and the requested type.
    EXPECT_EQ(session->GetDataFromSession<RocketCoins>("SESSION_KEY_TREASURE_HISTORY_PAYLOAD", fallback),
              fallback);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find("the record under 'SESSION_KEY_TREASURE_HISTORY_PAYLOAD' is a History, not a RocketCoins"),
        std::string::npos)
        << err;
}

TEST_F(SessionManagerTest, DataOnTheFrameworkRegistrySurvivesSceneLoads) {
    VexloSDK* sdk = VexloSDK::Instance();
    // Being under the SDK, which is in the persistent scene, is what carries the manager and its
    // flags through both loads. The session pointer stays usable for the same reason.
    session->transform()->SetParent(sdk->transform());
    session->AddFlagToSession("SESSION_KEY_IS_EXITING_ROCKET_LEVEL");
    rt.scenes().LoadScene("Game");
    rt.scenes().LoadScene("Empty");
    EXPECT_TRUE(session->IsSessionFlagEnabled("SESSION_KEY_IS_EXITING_ROCKET_LEVEL"));
}
