// The practice targets on the game's own templates: what hooks and the AI read from each, and
// how each meets its goal exactly once.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/practice/BonusLevelManager.h"
#include "game/practice/PractiveTargetV2.h"
#include "tests/game/practice/PracticeFixture.h"

namespace {

struct TargetsTest : PracticeTest {
    TargetsTest() {
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>());
    }
    void SetUp() override {
        PracticeTest::SetUp();
        engine::GameObject* rig = Spawn("templates/ball/Ball");
        ball = rig->GetComponentInChildren<Ball>();
        ball->transform()->SetPosition(engine::Vec3(0, 1, 0));
        rt.Frame(1.f / 60);
        ball->MarkReadyForGame();
        manager = MakeManager(3);
        LoadLevel(PracticeLevel(3));
    }
    Ball* ball = nullptr;
    BonusLevelManager* manager = nullptr;
};

TEST_F(TargetsTest, GlassTargetTouchedTwiceShattersAndCountsOnce) {
    auto* target = Spawn("templates/practice/PracticeTarget", {0, 5, 10})->GetComponent<PractiveTargetV2>();
    EXPECT_TRUE(target->CanHookLatch());
    EXPECT_FALSE(target->CanBreakHook());
    target->OnBallHit(*ball);
    target->OnBallHit(*ball);
    EXPECT_EQ(manager->m_GoalsCompleted, 1);
    EXPECT_FALSE(target->m_Collider->enabled());
    EXPECT_FALSE(target->m_DisplayParent->activeSelf());
    EXPECT_TRUE(target->gameObject()->transform()->Find("Fractured")->gameObject()->activeSelf());
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
}

}  // namespace
