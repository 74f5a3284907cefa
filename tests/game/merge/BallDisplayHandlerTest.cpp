// The ball display: the model of the ball level under the display parent, its trail, the
// level-up show in its order and timing, and the analytics name of a new ball level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/TrailRenderer.h"
#include "game/merge/BallDisplayHandler.h"
#include "game/merge/IBallLevelSource.h"
#include "tests/game/merge/MergeScreenFixture.h"

namespace {

// A merge model for the display to follow: the real ball models by level, and a record of
// what the show asked of the screen.
class FakeBallLevels : public engine::Component, public IBallLevelSource {
public:
    int level = 0;
    std::vector<std::shared_ptr<engine::Template>> models;
    std::vector<std::string> calls;
    Vexlo::Tech::Delegate<const engine::Template*> upgraded;

    int GetCurrentHighestLevelNumber() const override { return level; }
    const engine::Template* GetCurrentProgressObject() const override {
        const size_t i = level == 0 ? 0 : static_cast<size_t>(level - 1);
        return i < models.size() ? models[i].get() : nullptr;
    }
    Vexlo::Tech::Delegate<const engine::Template*>& ObjectUpgradedEvent() override { return upgraded; }
    void Show() override { calls.push_back("Show"); }
    void Hide(bool withoutStats) override { calls.push_back(withoutStats ? "Hide(true)" : "Hide(false)"); }
};

struct BallDisplayTest : MergeScreenTest {
    void SetUp() override {
        MergeScreenTest::SetUp();
        auto* go = engine::GameObject::Create("Merge");
        levels = go->AddComponent<FakeBallLevels>();
        for (int i = 0; i < 5; ++i)
            levels->models.push_back(rt.assets().LoadTemplate("templates/merge/Ball0" + std::to_string(i)));
        ball = engine::GameObject::Create("Player_Ball");
        display = engine::GameObject::Create("Display");
        display->transform()->SetParent(ball->transform(), false);
    }
    BallDisplayHandler* MakeHandler() {
        auto* h = ball->AddComponent<BallDisplayHandler>();
        h->SetBallLevelSource(levels);
        return h;
    }
    void Upgrade(int newLevel) {
        levels->level = newLevel;
        levels->upgraded.Invoke(levels->GetCurrentProgressObject());
    }
    std::string ShownModel(BallDisplayHandler* h) const {
        return h->BallModelTransform() ? h->BallModelTransform()->gameObject()->name : std::string();
    }
    FakeBallLevels* levels = nullptr;
    engine::GameObject* ball = nullptr;
    engine::GameObject* display = nullptr;
};

TEST_F(BallDisplayTest, AFreshInstallWearsTheLevelZeroModelWithItsTrailOn) {
    BallDisplayHandler* h = ball->AddComponent<BallDisplayHandler>();
    // Display parent set as content would: then the merge model arrives.
    h->SetBallLevelSource(levels);
    ASSERT_NE(h->BallModelTransform(), nullptr);
    EXPECT_EQ(ShownModel(h), "Ball00");
    EXPECT_EQ(h->BallModelTransform()->parent(), ball->transform());
    ASSERT_NE(h->MergeBallTrail(), nullptr);
    EXPECT_TRUE(h->MergeBallTrail()->gameObject()->activeSelf());
    EXPECT_EQ(h->MergeBallTrail()->gameObject()->parent(), h->BallModelTransform()->gameObject());
    h->HideTrail();
    EXPECT_FALSE(h->MergeBallTrail()->gameObject()->activeSelf());
    h->ShowTrail();
    EXPECT_TRUE(h->MergeBallTrail()->gameObject()->activeSelf());
}

TEST_F(BallDisplayTest, TheModelFollowsTheStoredBallLevelUnderTheDisplayParent) {
    const engine::Template t("test/ball.json", nlohmann::json::parse(R"({"name": "Ball", "components": [
        {"type": "BallDisplayHandler", "m_DisplayParent": "Display"}], "children": [{"name": "Display"}]})"));
    for (int level : {1, 3, 4}) {
        levels->level = level;
        engine::GameObject* go = engine::Instantiate(t);
        auto* h = go->GetComponent<BallDisplayHandler>();
        h->SetBallLevelSource(levels);
        EXPECT_EQ(ShownModel(h), "Ball0" + std::to_string(level - 1)) << "ball level " << level;
        EXPECT_EQ(h->BallModelTransform()->parent()->gameObject()->name, "Display");
    }
}

TEST_F(BallDisplayTest, ALevelUpHidesTheBoardKeepsStatsSwapsAfterOneSecondAndShowsTheBoardAtTwo) {
    levels->level = 1;
    BallDisplayHandler* h = MakeHandler();
    engine::Transform* first = h->BallModelTransform();
    Upgrade(2);
    EXPECT_EQ(levels->calls, std::vector<std::string>{"Hide(true)"});
    RunFor(0.9f);
    EXPECT_EQ(h->BallModelTransform(), first) << "the old model stays for the first second";
    RunFor(0.2f);
    EXPECT_EQ(ShownModel(h), "Ball01");
    EXPECT_FALSE(Lines("particle").empty());
    EXPECT_FALSE(Lines("haptic").empty());
    RunFor(0.8f);
    EXPECT_EQ(levels->calls.size(), 1u) << "the board comes back at 2 s, not before";
    RunFor(0.2f);
    EXPECT_EQ(levels->calls, (std::vector<std::string>{"Hide(true)", "Show"}));
    // Exactly one model under the display: the old one went.
    RunFor(0.1f);
    int models = 0;
    for (const auto& child : ball->children()) models += child->name.rfind("Ball", 0) == 0;
    EXPECT_EQ(models, 1);
    const auto analytics = Lines("analytics");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_NE(analytics[0].find("\"name\":\"ball_002\""), std::string::npos);
}

TEST_F(BallDisplayTest, TwoQuickLevelUpsEndOnTheCurrentModel) {
    levels->level = 1;
    BallDisplayHandler* h = MakeHandler();
    Upgrade(2);
    RunFor(0.3f);
    Upgrade(3);
    RunFor(2.5f);
    EXPECT_EQ(ShownModel(h), "Ball02");
    int models = 0;
    for (const auto& child : ball->children()) models += child->name.rfind("Ball", 0) == 0;
    EXPECT_EQ(models, 1);
}

TEST_F(BallDisplayTest, AModelWithoutStatsHasNoTrailAndHidingTheTrailDoesNothing) {
    levels->models[0] =
        std::make_shared<engine::Template>("test/plain.json", nlohmann::json::parse(R"({"name": "Plain"})"));
    BallDisplayHandler* h = MakeHandler();
    EXPECT_EQ(ShownModel(h), "Plain");
    EXPECT_EQ(h->MergeBallTrail(), nullptr);
    h->HideTrail();
    h->ShowTrail();
    EXPECT_TRUE(h->BallModelTransform()->gameObject()->activeSelf());
}

TEST(BallProgressionNameTest, TheBallLevelHasAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {1, "ball_001"}, {3, "ball_003"}, {12, "ball_012"}, {123, "ball_123"}, {1234, "ball_1234"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(BallDisplayHandler::ProgressionEventName(level), name);
}

}  // namespace
