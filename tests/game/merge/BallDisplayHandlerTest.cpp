// The ball display over the real merge manager and merge screen: the model of the stored ball
// level under the display parent, its trail, the level-up show in its order and timing after a
// merge that sets a new record, and the analytics name of a new ball level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/TrailRenderer.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/merge/BallDisplayHandler.h"
#include "game/merge/MergeCanvas.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObjectList.h"
#include "tests/game/merge/MergeScreenFixture.h"

namespace {

// Stats is a child of MergeCanvas, yet the level-up show must hide the board and leave Stats on,
// which is why the tests check the two separately. The object names here are also the paths that
// Start and StatsShown look up.
constexpr const char* DISPLAY_BOARD = R"({"name": "GameManager",
  "components": [{"type": "BaseGameManager", "m_ManagerTransforms": ["Merge"]}],
  "children": [
    {"name": "Merge", "components": [{"type": "MergeManager", "m_MergeObjectList": "config/merge/MergeObjectList",
      "m_MergeCanvas": "MergeCanvas", "m_StatsCanvas": "MergeCanvas/Stats", "m_PlayButton": "MergeCanvas/PlayButton"}]},
    {"template": "templates/merge/MergeCanvas"}]})";

constexpr const char* DISPLAY_BALL = R"({"name": "Player_Ball",
  "components": [{"type": "BallDisplayHandler", "m_DisplayParent": "Display"}],
  "children": [{"name": "Display"}]})";

// Builds the board and the ball as two separate trees and keeps plain pointers into them. The
// pointers go stale once a tree is destroyed, so a test that destroys them has to call Start again
// before using them.
struct BallDisplayTest : MergeScreenTest {
    // The game scene's merge manager with a stored ball level, then the player's ball.
    BallDisplayHandler* Start(int ballLevel) {
        // Level 0 writes no payload, which stands for a new player. It does not clear one stored
        // earlier in the same test, so a Start(0) has to come before any Start with a higher
        // level.
        if (ballLevel > 0) {
            MergeManager::Payload stored;
            stored.currentHighestMergeLevel = ballLevel;
            Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::DBManager>()->SetPayload(
                MergeManager::KEY_PREFIX, stored);
        }
        // The payload has to be stored before this point for the new manager to start from it. The
        // ball comes after the board, so the manager already exists when the ball's handler
        // starts.
        board =
            engine::Instantiate(engine::Template("test/board.json", nlohmann::json::parse(DISPLAY_BOARD)));
        manager = board->transform()->Find("Merge")->gameObject()->GetComponent<MergeManager>();
        canvas = board->transform()->Find("MergeCanvas")->gameObject()->GetComponent<MergeCanvas>();
        ball = engine::Instantiate(engine::Template("test/ball.json", nlohmann::json::parse(DISPLAY_BALL)));
        RunFor(1.f / 60);
        return ball->GetComponent<BallDisplayHandler>();
    }
    // Gives an empty string when there is no model, so a comparison fails with a readable message
    // instead of a crash.
    static std::string Shown(BallDisplayHandler* h) {
        return h->BallModelTransform() ? h->BallModelTransform()->gameObject()->name : std::string();
    }
    // Counts direct children of Display whose name starts with "Ball". A swap that left the old
    // model behind would give 2.
    int ModelCount() const {
        int n = 0;
        for (const auto& child : ball->transform()->Find("Display")->gameObject()->children())
            n += child->name.rfind("Ball", 0) == 0;
        return n;
    }
    bool StatsShown() const {
        return board->transform()->Find("MergeCanvas/Stats")->gameObject()->activeSelf();
    }

    engine::GameObject* board = nullptr;
    engine::GameObject* ball = nullptr;
    MergeManager* manager = nullptr;
    MergeCanvas* canvas = nullptr;
};

TEST_F(BallDisplayTest, TheBallWearsTheModelOfTheStoredBallLevelWithItsTrailOn) {
    // Model names count from zero, so ball level 3 wears Ball02 and 23 wears Ball22. Levels 0 and
    // 1 share Ball00. The 0 case must stay first, because it relies on nothing having been stored
    // yet.
    const std::pair<int, const char*> cases[] = {{0, "Ball00"}, {1, "Ball00"}, {3, "Ball02"}, {23, "Ball22"}};
    for (const auto& [ballLevel, model] : cases) {
        SCOPED_TRACE("ball level " + std::to_string(ballLevel));
        BallDisplayHandler* h = Start(ballLevel);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Shown(h), model);
        EXPECT_EQ(h->BallModelTransform()->parent()->gameObject()->name, "Display");
        ASSERT_NE(h->MergeBallTrail(), nullptr);
        EXPECT_EQ(h->MergeBallTrail()->gameObject()->parent(), h->BallModelTransform()->gameObject());
        EXPECT_TRUE(h->MergeBallTrail()->gameObject()->activeSelf());
        h->HideTrail();
        EXPECT_FALSE(h->MergeBallTrail()->gameObject()->activeSelf());
        h->ShowTrail();
        EXPECT_TRUE(h->MergeBallTrail()->gameObject()->activeSelf());
        // Both trees go before the next case, so that its Start does not meet a second manager or
        // ball.
        rt.DestroyImmediate(ball);
        rt.DestroyImmediate(board);
    }
}

TEST_F(BallDisplayTest, ANewRecordHidesTheBoardKeepsStatsSwapsAfterOneSecondAndShowsTheBoardAtTwo) {
    BallDisplayHandler* h = Start(3);
    manager->Show();
    // Kept only to compare addresses before the swap. The old model is gone by the end of the
    // test, so this must not be dereferenced later.
    engine::Transform* first = h->BallModelTransform();
    // A first argument of n sets the record to n + 1 when that is higher than the current one. The
    // checks below fall at 0.9, 1.1, 1.9 and 2.1 s, on either side of the swap at 1 s and the
    // board's return at 2 s.
    manager->OnObjectMerged(3, 0, 1);  // two level-3 objects: the ball level becomes 4
    EXPECT_FALSE(canvas->isShown());
    EXPECT_TRUE(StatsShown()) << "the stats stay for the show";
    RunFor(0.9f);
    EXPECT_EQ(h->BallModelTransform(), first) << "the old model stays for the first second";
    RunFor(0.2f);
    EXPECT_EQ(Shown(h), "Ball03");
    EXPECT_FALSE(Lines("particle").empty());
    EXPECT_FALSE(canvas->isShown());
    RunFor(0.8f);
    EXPECT_FALSE(canvas->isShown()) << "the board comes back at 2 s, not before";
    RunFor(0.2f);
    EXPECT_TRUE(canvas->isShown());
    EXPECT_EQ(ModelCount(), 1) << "the old model went";
    // One record gives exactly one event, with the ball level padded to three digits.
    const auto analytics = Lines("analytics");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_NE(analytics[0].find("\"progression01\":\"ball_004\""), std::string::npos);
}

TEST_F(BallDisplayTest, TheFirstPurchaseAndMergesBelowTheRecordPlayNoShow) {
    BallDisplayHandler* h = Start(0);
    manager->OnObjectMerged(0, 0, 1);  // ball level 0 -> 1, as the first purchase makes it
    EXPECT_EQ(manager->GetCurrentHighestLevelNumber(), 1);
    manager->OnObjectMerged(0, 2, 3);  // below the record now
    // Longer than the 2 s of a full show, so a show started by mistake would have left its traces.
    // Ball levels 0 and 1 share a model, so the empty analytics list is the stronger proof here.
    RunFor(2.2f);
    EXPECT_EQ(manager->GetCurrentHighestLevelNumber(), 1);
    EXPECT_TRUE(Lines("analytics").empty());
    EXPECT_EQ(Shown(h), "Ball00");
    EXPECT_EQ(ModelCount(), 1);
}

TEST_F(BallDisplayTest, TwoQuickLevelUpsEndOnTheCurrentModel) {
    BallDisplayHandler* h = Start(2);
    manager->OnObjectMerged(2, 0, 1);
    RunFor(0.3f);
    // Arrives while the first show is still waiting for its swap. The record goes 2, 3, 4, and
    // both swaps are over by the check, which must find Ball03 alone and no leftover Ball02.
    manager->OnObjectMerged(3, 0, 1);
    RunFor(2.5f);
    EXPECT_EQ(manager->GetCurrentHighestLevelNumber(), 4);
    EXPECT_EQ(Shown(h), "Ball03");
    EXPECT_EQ(ModelCount(), 1);
}

TEST_F(BallDisplayTest, AModelWithoutStatsHasNoTrailAndHidingTheTrailDoesNothing) {
    auto list = rt.assets().Load<MergeObjectList>("config/merge/MergeObjectList");
    // Changes the loaded list itself, so it must happen before Start for the handler to pick up
    // the plain model. With no MergeStats on it, there is nothing to name a trail.
    list->m_MergeObjects[0].m_MergeObject =
        std::make_shared<engine::Template>("test/plain.json", nlohmann::json::parse(R"({"name": "Plain"})"));
    BallDisplayHandler* h = Start(0);
    EXPECT_EQ(Shown(h), "Plain");
    EXPECT_EQ(h->MergeBallTrail(), nullptr);
    h->HideTrail();
    h->ShowTrail();
    // With a null trail, the hide and show calls must leave the model itself switched on.
    EXPECT_TRUE(h->BallModelTransform()->gameObject()->activeSelf());
}

}  // namespace
