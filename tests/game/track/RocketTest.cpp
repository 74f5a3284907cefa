// The rocket and the space visits: the climb, the ride and the hand-over to the next scene load,
// the once-per-session offer, and which side level each visit plays from its own list.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "game/framework/DBManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "game/track/Rocket.h"
#include "game/track/RocketLevelHelper.h"
#include "tests/game/track/TrackFixture.h"

namespace {
// A ball that notes when it is told it rides a rocket.
class RiderBall : public FakeBall {
public:
    // Only notes the call, so a test can tell whether the rocket took this ball along.
    void RidingRocket() override { riding = true; }
    bool riding = false;
};
}  // namespace

// Boots the framework for every test, because the rocket and its helper pass the visit along
// through flags and data in the session manager.
struct RocketTest : TrackTest {
    void SetUp() override {
        TrackTest::SetUp();
        BootFramework();
    }
    // Valid only after BootFramework, since the SDK and its manager are dereferenced without a
    // check.
    Vexlo::Tech::SessionManager& Session() {
        return *Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::SessionManager>();
    }
    // Makes the level-loaded call by hand, since no real level is loaded here. The rocket that
    // comes back may already be hidden if the session remembers it as used.
    Rocket* MakeRocket() {
        Rocket* rocket = Spawn("templates/track/Rocket", engine::Vec3(0, 5, 40))->GetComponent<Rocket>();
        rocket->OnLevelLoaded({});
        return rocket;
    }
    RiderBall* Rider(bool player) {
        auto* ball = Object(player ? "Player" : "AI")->AddComponent<RiderBall>();
        ball->player = player;
        return ball;
    }
    // A helper over a list, as the level manager holds it.
    RocketLevelHelper* Helper(const std::string& list = "config/levels/Rocket", int loopFrom = 1) {
        // The list path goes into the template as a string and the loop start as a bare number, so
        // the helper is filled from data like any other component.
        return Build(R"({"name": "Helper", "components": [{"type": "RocketLevelHelper", "m_RocketLevelListSO": ")" +
                     list + R"(", "m_LevelsToLoopFrom": )" + std::to_string(loopFrom) + "}]}")
            ->GetComponent<RocketLevelHelper>();
    }
    // One whole visit: the rocket's flag, the visit's scene load, its outcome, the return load.
    std::string Visit(RocketLevelHelper& helper, bool success) {
        Session().AddFlagToSession(Rocket::SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL);
        helper.OnSceneLoaded(7);
        EXPECT_TRUE(helper.IsEligible());
        // Read before CompleteLevel, because a success moves the counter on to the next entry. An
        // empty path stands for no level.
        const std::string file = helper.CurrentLevelConfig() ? helper.CurrentLevelConfig()->assetPath() : "";
        // The outcome must be reported before the second load: that load then counts as the return
        // and no longer as a visit.
        helper.CompleteLevel(success);
        helper.OnSceneLoaded(7);
        EXPECT_TRUE(helper.IsExiting());
        EXPECT_FALSE(helper.IsEligible());
        return file;
    }
};

TEST_F(RocketTest, ThePlayersLatchRidesUpAndHandsTheVisitToTheNextLoad) {
    Rocket* rocket = MakeRocket();
    RiderBall* ball = Rider(true);
    // Placed before the hook, because this position is expected in the payload for the return.
    ball->transform()->SetPosition(engine::Vec3(0, 3, 36));
    rocket->OnHookLatch(*ball);
    EXPECT_TRUE(ball->riding);
    EXPECT_FALSE(rocket->m_TryMeText->activeSelf());
    // Slightly more than the one second of acceleration, so the speed has settled at its top
    // value.
    RunFor(1.1f, 0.02f);
    // From rest it reaches 50 units per second after one second, and keeps climbing.
    EXPECT_NEAR(rocket->Speed(), rocket->m_TopSpeed, 1e-3f);
    const float y = rocket->transform()->position().y;
    RunFor(0.2f, 0.02f);
    // 0.2 seconds at 50 units per second are 10 units.
    EXPECT_NEAR(rocket->transform()->position().y - y, 10.f, 0.2f);
    EXPECT_TRUE(Session().IsSessionFlagEnabled(Rocket::SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL));
    auto payload =
        Session().GetDataFromSession<Rocket::Payload>(Rocket::SESSION_KEY_ROCKET_LEVEL_PAYLOAD, nullptr);
    // Stops here on a missing payload, since the next line dereferences it.
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->BallPos, engine::Vec3(0, 3, 36));
}

TEST_F(RocketTest, AnAIHookLeavesTheRocketToThePlayer) {
    Rocket* rocket = MakeRocket();
    RiderBall* ai = Rider(false);
    const float y = rocket->transform()->position().y;
    rocket->OnHookLatch(*ai);
    // Longer than the whole ride in the player's test, so a late start would show as well.
    RunFor(2.5f, 0.02f);
    EXPECT_TRUE(rocket->CanHookLatch());
    EXPECT_FALSE(rocket->IsFlying());
    // The bob height is the only movement allowed, so a climb of any real length fails.
    EXPECT_NEAR(rocket->transform()->position().y, y, rocket->m_BobHeight + 1e-3f);  // still bobbing in place
    EXPECT_FALSE(ai->riding);
    EXPECT_FALSE(Session().IsSessionFlagEnabled(Rocket::SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL));
    // The player's hook after it still rides.
    RiderBall* player = Rider(true);
    rocket->OnHookLatch(*player);
    EXPECT_TRUE(rocket->IsFlying());
    EXPECT_TRUE(player->riding);
}

TEST_F(RocketTest, AUsedRocketStaysHiddenForItsLevelForTheRestOfTheSession) {
    Rocket* first = MakeRocket();
    // Being hooked by the player is what marks the rocket as used. Spawning it alone does not.
    first->OnHookLatch(*Rider(true));
    // The same main level loaded again (a restart, or the return from the visit).
    Rocket* again = MakeRocket();
    EXPECT_FALSE(again->gameObject()->activeSelf());
    // A fresh session offers it again.
    Session().RemoveDataFromSession(Rocket::SESSION_KEY_ROCKET_HISTORY_PAYLOAD);
    // Only the history entry was removed, so this entry alone decides whether the rocket is
    // offered.
    Rocket* fresh = MakeRocket();
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(RocketTest, VisitsPlayTheSideListInOrderRetryAFailAndLoopPastTheEnd) {
    RocketLevelHelper* helper = Helper();
    const LevelListSO& list = *rt.assets().Load<LevelListSO>("config/levels/Rocket");
    // Entries are counted from 1, like the helper's level number, so the index into the list is
    // one less.
    auto entry = [&](int n) { return list.LevelDatas[static_cast<size_t>(n - 1)].Level->assetPath(); };
    // Success moves on and failure stays, so the visits play 1, 2, 2, 3, 4 with the one failure at
    // the first 2.
    EXPECT_EQ(Visit(*helper, true), entry(1));
    EXPECT_EQ(Visit(*helper, false), entry(2));
    EXPECT_EQ(Visit(*helper, true), entry(2));
    EXPECT_EQ(helper->CurrentLevelNumber(), 3);
    EXPECT_EQ(Visit(*helper, true), entry(3));
    EXPECT_EQ(Visit(*helper, true), entry(4));
    // Past the end the list loops from m_LevelsToLoopFrom, by the level list's own rule.
    const int count = static_cast<int>(list.LevelDatas.size());
    EXPECT_EQ(Visit(*helper, true), entry(GameLevelManager::LoopedEntry(5, count, 1)));
    EXPECT_EQ(Visit(*helper, true), entry(GameLevelManager::LoopedEntry(6, count, 1)));
    // A load with neither flag is a plain main level.
    helper->OnSceneLoaded(7);
    EXPECT_FALSE(helper->IsEligible());
    EXPECT_FALSE(helper->IsExiting());
}

TEST_F(RocketTest, TheReturnTakesTheBallPositionOnceAndASavedCounterOutOfRangeIsClamped) {
    RocketLevelHelper* helper = Helper();
    auto payload = std::make_shared<Rocket::Payload>();
    payload->BallPos = engine::Vec3(0, 9, 120);
    Session().AddDataToSession(Rocket::SESSION_KEY_ROCKET_LEVEL_PAYLOAD, payload);
    // Sets the return flag directly, so the load is treated as the way back without playing a
    // visit first.
    Session().AddFlagToSession(Rocket::SESSION_KEY_IS_EXITING_ROCKET_LEVEL);
    helper->OnSceneLoaded(3);
    ASSERT_TRUE(helper->RocketBallPosition().has_value());
    EXPECT_EQ(*helper->RocketBallPosition(), engine::Vec3(0, 9, 120));
    // The same load again, now with nothing left in the session: the position was handed out once
    // and must not move the ball at later loads.
    helper->OnSceneLoaded(3);
    EXPECT_FALSE(helper->RocketBallPosition().has_value());

    auto* db = Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::DBManager>();
    // A counter below the first level, as a damaged save might hold. It must come back as 1 and
    // still lead to a playable level.
    db->SetPayload(RocketLevelHelper::DB_KEY, RocketLevelHelper::Payload{-4});
    Session().AddFlagToSession(Rocket::SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL);
    helper->OnSceneLoaded(3);
    EXPECT_EQ(helper->CurrentLevelNumber(), 1);
    ASSERT_NE(helper->CurrentLevelConfig(), nullptr);
}

// Uses a runtime of its own, pointed at the test content folder, because the broken lists live
// there and not among the shipped content.
struct RocketListTest : ::testing::Test {
    // Options is static, so it can be called here while the fixture is still being constructed.
    RocketListTest() : rt(Options()) {}
    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions o;
        o.contentDir = TETHERDASH_TEST_CONTENT_DIR;
        return o;
    }
    engine::Runtime rt;
};

TEST_F(RocketListTest, AnEmptyListOrOneNamingAMissingLevelIsRefused) {
    // The refusals are expected, so their log output would only clutter the test run.
    engine::Log::SetLevel(engine::LogLevel::Off);
    // The messages must name the list's own file and not the template that refers to it. Positions
    // in the path count from 0, so /LevelDatas/1 is the second entry.
    const std::pair<const char*, const char*> rows[] = {
        {"track/RocketEmpty", "track/RocketEmpty.json: /LevelDatas: expected at least one space-visit level"},
        {"track/RocketMissing", "track/RocketMissing.json: /LevelDatas/1/Level: expected a level file"},
    };
    for (const auto& [list, says] : rows) {
        SCOPED_TRACE(list);
        // Built outside the try block, so a mistake in this inline template cannot be taken for
        // the refusal under test.
        const engine::Template helper(
            "test/inline.json",
            nlohmann::json::parse(std::string(R"({"name": "Helper", "components": [{"type": "RocketLevelHelper",
                "m_RocketLevelListSO": ")") + list + "\"}]}"));
        try {
            engine::Instantiate(helper);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}
