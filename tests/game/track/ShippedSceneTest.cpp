// The track in the shipped game scene: the scene carries a working currency mover, and the
// hard-stop finish ends the level through the ball and the level flow.
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/track/CurrencyMover.h"
#include "game/track/HardStopFinish.h"
#include "tests/game/track/TrackFixture.h"

// Adds input and UI to the subsystems of TrackTest. Both go in during construction, so they are
// present when SetUp loads the Boot scene.
struct ShippedSceneTest : TrackTest {
    ShippedSceneTest() {
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>());
    }
    void SetUp() override {
        TrackTest::SetUp();
        rt.scenes().LoadScene("Boot");
        // The limit is in unscaled time, so a changed game speed can't stretch it: 3 s is about
        // 180 frames. When no ball turns up, `ball` stays null and the first assertion of each
        // test reports it.
        const double end = rt.time().unscaledTime + 3.0;
        while (!rt.FindObjectOfType<Ball>() && rt.time().unscaledTime < end) rt.Frame(1.f / 60);
        ball = rt.FindObjectOfType<Ball>();
    }
    // Counts lines, not occurrences. Callers put the quotes into `text`, so "success" can't match
    // inside a longer word.
    int Count(const std::string& kind, const std::string& text) {
        int n = 0;
        for (const std::string& l : Lines(kind)) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    Ball* ball = nullptr;
};

TEST_F(ShippedSceneTest, HardStopFinishWinsTheLevelOnce) {
    ASSERT_NE(ball, nullptr);
    auto* finish = Spawn("templates/track/HardStopFinish")->GetComponent<HardStopFinish>();
    finish->OnTriggerEnter(*ball->BallCollider);
    // The second touch comes before a frame has run, yet the log must still show one game end and
    // one success.
    finish->OnTriggerEnter(*ball->BallCollider);
    RunFor(1.f);
    EXPECT_EQ(Count("event", "\"OnGameEnd\""), 1);
    EXPECT_EQ(Count("level", "\"success\""), 1);
}

TEST_F(ShippedSceneTest, GameSceneSpillsReachThePlayersBall) {
    ASSERT_NE(ball, nullptr);
    CurrencyMover* mover = rt.FindObjectOfType<CurrencyMover>();
    ASSERT_NE(mover, nullptr);
    // Three coins start 3 up and 4 along z from the ball, and each must log its own "flying" line.
    mover->SpawnCoinsAt(Vexlo::Tech::Bindings::Currency::Coin,
                        ball->transform()->position() + engine::Vec3(0, 3, 4), 3);
    RunFor(2.f);
    EXPECT_EQ(Count("coin", "\"flying\""), 3);
}
