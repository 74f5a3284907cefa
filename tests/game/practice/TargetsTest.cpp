// The practice targets and coin containers on the game's own templates: what hooks and the AI
// read from each, how each target meets its goal exactly once, and what each container pays.
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/practice/BasketNet.h"
#include "game/practice/BeerCup.h"
#include "game/practice/BonusLevelManager.h"
#include "game/practice/BottlePractice.h"
#include "game/practice/CoinBottle.h"
#include "game/practice/CoinJar.h"
#include "game/practice/PractiveTargetV2.h"
#include "game/practice/SpinWheel.h"
#include "game/practice/SpinWheelCone.h"
#include "game/practice/TargetPractice.h"
#include "game/practice/TreasureChest.h"
#include "game/track/CoinTraversal.h"
#include "tests/game/practice/PracticeFixture.h"

namespace {

// Puts a ready ball and a practice manager with three goals into the scene, so that a test only
// has to place its target and touch it.
struct TargetsTest : PracticeTest {
    TargetsTest() {
        // Added in the constructor, after those of the base class, so that they exist before SetUp
        // spawns anything.
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>());
    }
    void SetUp() override {
        PracticeTest::SetUp();
        engine::GameObject* rig = Spawn("templates/ball/Ball");
        ball = rig->GetComponentInChildren<Ball>();
        ball->transform()->SetPosition(engine::Vec3(0, 1, 0));
        // The ball gets one frame after spawning before it is marked ready.
        rt.Frame(1.f / 60);
        ball->MarkReadyForGame();
        manager = MakeManager(3);
        LoadLevel(PracticeLevel(3));
    }
    template <class T>
    T* Place(const char* name, const engine::Vec3& at = {0, 5, 10}) {
        // The component may sit on a child of the template, so the search covers the whole
        // instance and not just its root.
        return Spawn(std::string("templates/practice/") + name, at)->GetComponentInChildren<T>();
    }
    Ball* ball = nullptr;
    BonusLevelManager* manager = nullptr;
};

TEST_F(TargetsTest, EachTargetAndContainerAnswersHooksAndTheAIAsItsKindDoes) {
    struct Row {
        const char* name;
        std::function<IObstacle*(TargetsTest&)> make;
        bool canAIAttach, canBreakHook, canHookLatch;
    };
    // The three flags follow the order of the fields above: AI attach, break hook, hook latch. The
    // cup is the only one that breaks a hook, and the net is open to the AI but gives a hook no
    // hold.
    const Row rows[] = {
        {"PracticeTarget", [](auto& t) { return t.template Place<PractiveTargetV2>("PracticeTarget"); }, false, false, true},
        {"ClassicTarget", [](auto& t) { return t.template Place<TargetPractice>("ClassicTarget"); }, false, false, true},
        {"PracticeBottle", [](auto& t) { return t.template Place<BottlePractice>("PracticeBottle"); }, false, false, true},
        {"BeerCup", [](auto& t) { return t.template Place<BeerCup>("BeerCup"); }, false, true, false},
        {"BasketNet", [](auto& t) { return t.template Place<BasketNet>("BasketNet"); }, true, false, false},
        {"CoinJar", [](auto& t) { return t.template Place<CoinJar>("CoinJar"); }, false, false, true},
        {"CoinBottle", [](auto& t) { return t.template Place<CoinBottle>("CoinBottle"); }, true, false, true},
        {"SpinWheel", [](auto& t) { return t.template Place<SpinWheel>("SpinWheel"); }, true, false, true},
        {"TreasureChest", [](auto& t) { return t.template Place<TreasureChest>("TreasureChest"); }, false, false, false},
    };
    // All nine are placed at the same point, which does no harm because no frame runs between them
    // and physics never gets to push them apart.
    for (const Row& row : rows) {
        IObstacle* o = row.make(*this);
        ASSERT_TRUE(o) << row.name;
        EXPECT_EQ(o->CanAIAttach(), row.canAIAttach) << row.name;
        EXPECT_FALSE(o->ShouldAIAvoid()) << row.name;
        EXPECT_TRUE(o->GetAIInteractionPoint()) << row.name;
        EXPECT_EQ(o->CanBreakHook(), row.canBreakHook) << row.name;
        EXPECT_EQ(o->CanHookLatch(), row.canHookLatch) << row.name;
        EXPECT_EQ(o->gameObject()->layer(), 17) << row.name;
        EXPECT_FALSE(o->ShouldShortenRope()) << row.name;
    }
}

TEST_F(TargetsTest, EveryTargetMeetsItsGoalOnceHoweverOftenItIsTouched) {
    const std::vector<std::function<IObstacle*()>> targets = {
        [&] { return Place<PractiveTargetV2>("PracticeTarget"); }, [&] { return Place<TargetPractice>("ClassicTarget"); },
        [&] { return Place<BottlePractice>("PracticeBottle"); },
        [&] { return Place<BeerCup>("BeerCup"); }, [&] { return Place<BasketNet>("BasketNet"); }};
    // Goes up by one per target although each is hit twice, so a target that raised its goal again
    // would break the count. It ends at 5, past the level's three goals.
    int expected = 0;
    for (const auto& make : targets) {
        IObstacle* target = make();
        target->OnBallHit(*ball);
        target->OnBallHit(*ball);
        EXPECT_EQ(manager->m_GoalsCompleted, ++expected) << target->name();
    }
    // The broken ones let the ball go.
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
}

TEST_F(TargetsTest, GlassTargetShattersIntoItsPieces) {
    auto* target = Place<PractiveTargetV2>("PracticeTarget");
    // The hit swaps the whole target for its pieces in the same call: the collider and display go
    // off and the fractured child comes on, with no frame in between.
    target->OnBallHit(*ball);
    EXPECT_FALSE(target->m_Collider->enabled());
    EXPECT_FALSE(target->m_DisplayParent->activeSelf());
    engine::GameObject* shattered = target->transform()->Find("Fractured")->gameObject();
    EXPECT_TRUE(shattered->activeSelf());
    // The pieces must not be kinematic, or physics would leave them hanging where they are.
    for (auto* piece : shattered->GetComponentsInChildren<engine::Rigidbody>()) EXPECT_FALSE(piece->isKinematic());
}

TEST_F(TargetsTest, ClassicTargetPaysExactlyItsOwnCoinsAndShowsTheirCount) {
    auto* target = Place<TargetPractice>("ClassicTarget");
    // Pins the number the template carries, since the text and the payout below are both checked
    // against 5.
    ASSERT_EQ(target->CoinsToProvide, 5);
    target->OnBallHit(*ball);
    EXPECT_EQ(target->m_CoinCountText->text, "+5");
    EXPECT_EQ(manager->m_GoalsCompleted, 1);
    // The goal counts at once, but the coins are counted over time, so the ball's total is read
    // two seconds later.
    RunFor(2.f);
    EXPECT_EQ(ball->coinsCounted(), 5);
}

TEST_F(TargetsTest, CupLandedInTwiceSquashesOnce) {
    auto* cup = Place<BeerCup>("BeerCup");
    cup->OnBallHit(*ball);
    // 0.12 s in, the cup is still in the middle of its squash and stretched above its normal
    // height. The second hit lands at that moment, where a restarted animation would do the most
    // damage.
    RunFor(0.12f);
    const float squashed = cup->m_BottleTransform->localScale().y;
    EXPECT_GT(squashed, 1.05f);
    cup->OnBallHit(*ball);
    RunFor(0.5f);
    // The height must come back to exactly 1, and a single particle line shows that the second hit
    // started nothing new.
    EXPECT_FLOAT_EQ(cup->m_BottleTransform->localScale().y, 1.f);
    EXPECT_EQ(Lines("particle").size(), 1u);
    EXPECT_EQ(manager->m_GoalsCompleted, 1);
}

TEST_F(TargetsTest, AIThroughTheNetSpillsFiveCoinsForThePlayerAndNoGoal) {
    // CurrencyMover goes in before the net is hit, with a frame to start, so that it is running
    // when the coins spill.
    Spawn("templates/track/CurrencyMover");
    rt.Frame(1.f / 60);
    auto* net = Place<BasketNet>("BasketNet");
    // Two passes of the AI pay five coins and not ten, and leave the goal count alone, since only
    // the player's hits meet goals.
    net->OnAIBallHit(*ball);
    net->OnAIBallHit(*ball);
    RunFor(2.5f);
    EXPECT_EQ(ball->coinsCounted(), 5);
    EXPECT_EQ(manager->m_GoalsCompleted, 0);
    EXPECT_FALSE(net->m_Collider->enabled());
}

TEST_F(TargetsTest, BottlePiecesFlyLeftOrRightWithTheSameUpwardPush) {
    auto* bottle = Place<BottlePractice>("PracticeBottle");
    bottle->OnBallHit(*ball);
    // The impulses show up as velocity only after a physics step, so one frame runs first.
    rt.Frame(1.f / 60);
    int left = 0, right = 0;
    for (auto* piece : bottle->m_BrokenBottle->GetComponentsInChildren<engine::Rigidbody>()) {
        // One impulse per piece: its speed is the push over its mass, give or take a step of gravity.
        const engine::Vec3 v = piece->velocity() * piece->mass();
        // The sideways push may go either way, so only its size is compared, while the upward push
        // must have the same sign for every piece.
        EXPECT_NEAR(std::abs(v.x), bottle->m_PieceSidePush, 5.f);
        EXPECT_NEAR(v.y, bottle->m_PieceUpPush, 5.f);
        (v.x > 0 ? right : left)++;
    }
    // All six pieces must have been pushed. How they split between left and right is not fixed, so
    // only the sum is checked.
    EXPECT_EQ(left + right, 6);
}

TEST_F(TargetsTest, SmashedJarReleasesItsTenCoinsAndGoes) {
    auto* jar = Place<CoinJar>("CoinJar");
    // The reference tells whether the object still exists. After the jar is destroyed the plain
    // pointer must not be used, so the last checks go through this one.
    engine::Ref<engine::GameObject> alive(jar->gameObject());
    ASSERT_EQ(jar->m_CoinsInJar.size(), 10u);
    jar->OnBallHit(*ball);
    jar->OnBallHit(*ball);
    // At 1.5 s the ten coins are counted while the jar object still exists. Four seconds later it
    // has removed itself.
    RunFor(1.5f);
    EXPECT_EQ(ball->coinsCounted(), 10);
    EXPECT_TRUE(alive);
    RunFor(4.f);
    EXPECT_FALSE(alive);
    // One container line for two hits shows that the second did not smash the jar again.
    EXPECT_EQ(Lines("container").size(), 1u);
}

TEST_F(TargetsTest, CoinBottlePopsOnlyWhenTippedFarEnoughAfterAHook) {
    // Angles wrap at 360, so 290 is a tip of 70 degrees the other way and 300 one of 60. Tips of
    // 75 and 70 pop the bottle, 65 and 60 fall short, and 180 does not count as tipped.
    const std::pair<float, bool> tilts[] = {{75.f, true}, {65.f, false}, {290.f, true}, {180.f, false}, {300.f, false}};
    for (const auto& [angle, pops] : tilts) EXPECT_EQ(CoinBottle::IsTippedOver(angle), pops) << angle;

    auto* bottle = Place<CoinBottle>("CoinBottle");
    // The same 75 degrees that pop the bottle later do nothing here, because no hook has latched
    // on.
    bottle->m_RotationTracker->SetLocalEulerAngles({75.f, 0.f, 0.f});
    rt.Frame(1.f / 60);
    EXPECT_FALSE(bottle->HasGivenCoins()) << "no hook has held on it yet";
    bottle->OnHookLatch(*ball);
    // The tilt is set again so that the check sees 75 degrees, whatever the earlier frame and the
    // latch did to the tracker.
    bottle->m_RotationTracker->SetLocalEulerAngles({75.f, 0.f, 0.f});
    rt.Frame(1.f / 60);
    EXPECT_TRUE(bottle->HasGivenCoins());
    // The cork has to be free of the bottle to fly off by itself.
    EXPECT_EQ(bottle->m_CorkRB->parent(), nullptr);
    RunFor(2.5f);
    EXPECT_EQ(ball->coinsCounted(), bottle->CoinsToProvide);
}

// Adds a wheel that has had its first frame, and a way to pose it, so a test can choose where it
// stops instead of spinning it.
struct SpinWheelTest : TargetsTest {
    void SetUp() override {
        TargetsTest::SetUp();
        wheel = Place<SpinWheel>("SpinWheel", {0, 9, 20});
        rt.Frame(1.f / 60);
    }
    // Turns the wheel so cone `index` sits `offset` degrees past the pointer, at rest.
    void Turn(int index, float offset) {
        engine::Transform* t = wheel->transform();
        // Turning back by the cone's own angle brings it to the pointer. With eight cones 45
        // degrees apart, cone 2 without offset needs -90.
        const float degrees = -(wheel->m_AngularDisplacement * index + offset);
        // The fixed quarter turn about Y is applied first and the spin about the world X axis
        // after it.
        t->SetRotation(glm::angleAxis(glm::radians(degrees), engine::Vec3(1, 0, 0)) * engine::EulerToQuat({0, 90, 0}));
        // The body gets the same rotation and no spin, so the next physics step starts from this
        // pose.
        wheel->m_RB->SetRotation(t->rotation());
        wheel->m_RB->SetAngularVelocity(engine::Vec3(0.f));
    }
    SpinWheel* wheel = nullptr;
};

TEST_F(SpinWheelTest, LaysOutOneConePerValueInOrder) {
    ASSERT_EQ(wheel->Cones().size(), 8u);
    // The value paid and the number painted on the cone must both follow the configured list,
    // index by index.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(wheel->Cones()[i]->CoinValue, wheel->m_CoinValuesToPick[i]);
        EXPECT_EQ(wheel->Cones()[i]->CoinValueText->text, std::to_string(wheel->m_CoinValuesToPick[i]));
    }
}

TEST_F(SpinWheelTest, StoppingOnAConePaysItsValueOnce) {
    const int index = 2;
    // Pins the configured value, so that the 25 coins below can only come from cone 2.
    ASSERT_EQ(wheel->m_CoinValuesToPick[index], 25);
    Turn(index, 0.f);
    wheel->OnHookLatch(*ball);
    // 3.3 s are enough for the wheel to run its timer, find itself stopped and check the pointer.
    RunFor(3.3f);
    EXPECT_TRUE(wheel->IsUsed());
    // A used wheel is frozen, so it cannot turn on to another cone.
    EXPECT_TRUE(wheel->m_RB->isKinematic());
    RunFor(2.5f);
    EXPECT_EQ(ball->coinsCounted(), 25);
    // Another latch on a used wheel must not start it again, which keeps the payout to one.
    wheel->OnHookLatch(*ball);
    EXPECT_FALSE(wheel->HasStartedSpinning());
}

TEST_F(SpinWheelTest, StoppingBetweenConesPaysNothingAndWaitsForTheNextHook) {
    // Half a step past cone 1 puts the pointer midway between cones 1 and 2.
    Turn(1, wheel->m_AngularDisplacement / 2);
    wheel->OnHookLatch(*ball);
    RunFor(3.3f);
    // Not used and not spinning is the waiting state: nothing was paid, and a later latch can
    // start the wheel again.
    EXPECT_FALSE(wheel->IsUsed());
    EXPECT_FALSE(wheel->HasStartedSpinning());
    Turn(4, 0.f);
    wheel->OnHookLatch(*ball);
    rt.Frame(1.f / 60);
    rt.Frame(1.f / 60);
    EXPECT_TRUE(wheel->IsUsed()) << "the timer is not reset: the next latch checks at once";
    // The payout is taken from the cone the wheel was turned to for the second latch.
    EXPECT_EQ(wheel->CoinsToProvide, wheel->m_CoinValuesToPick[4]);
}

}  // namespace
