/*
 * Checks single tweens from creation to end: the values they give at chosen times, the clock that
 * drives them, the callbacks they fire, and what is left after they are killed, completed or lose
 * their target. The usual course of a test is to make tweens through Tweens, advance the runtime
 * by whole frames and compare the object's state. Handles are weak, so many tests use IsActive to
 * tell whether a tween still exists. Callbacks capture locals of the test body by reference, so
 * frames must be run only while those locals live.
 */
#include <gtest/gtest.h>

#include <array>

#include "TweenFixture.h"
#include "engine/core/Component.h"

using namespace engine;

namespace {
using TweenTest = TweenFixture;

// Records the local x of its object in every FixedUpdate.
class StepProbe : public Component {
public:
    // One entry per physics step, in order, so both the number of steps and the value seen in each
    // can be checked.
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(transform()->localPosition().x); }
};

// Starts a 0.5 s move of its own object from the first Update or FixedUpdate it gets.
class Starter : public Component {
public:
    // Chooses the callback that makes the tween. It has to be set before the first frame, since
    // Update would otherwise act at once.
    bool inStep = false;
    Tween made;
    // Step count at the moment of creation, used to work out how many steps the tween should have
    // moved for.
    uint64_t madeAtStep = 0;
    void Update() override {
        if (!inStep) Begin(UpdateMode::Game);
    }
    void FixedUpdate() override {
        if (inStep) Begin(UpdateMode::Physics);
    }

private:
    // Makes the tween once. The done flag stays set after the tween ends; checking the handle
    // alone would start another move at that point.
    void Begin(UpdateMode mode) {
        if (made.IsActive() || done) return;
        done = true;
        madeAtStep = Runtime::Get().time().fixedStepCount;
        made = Tweens::LocalMoveX(transform(), 1.f, 0.5f).SetEase(Ease::Linear).SetUpdate(mode);
    }
    bool done = false;
};
}  // namespace

TEST_F(TweenTest, LoopKindsGiveTheirValuesAtChosenTimes) {
    struct Case {
        LoopType type;
        std::array<float, 4> x;  // local x at 0.25, 1.25, 2.25 and after the end
    };
    // Incremental starts each loop where the last one ended, so a quarter into the second it is at
    // 1 + 0.25 and it ends at 3. Yoyo runs forwards, back and forwards again, so after an odd
    // number of loops it rests at 1.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.25f, 0.25f, 1.f}},
        {LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 1.f}},
        {LoopType::Incremental, {0.25f, 1.25f, 2.25f, 3.f}},
    };
    for (const Case& c : cases) {
        Transform* t = Make();
        int steps = 0, completes = 0;
        Tween tween = Tweens::LocalMoveX(t, 1.f, 1.f)
                          .SetEase(Ease::Linear)
                          .SetLoops(3, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        const std::string name = *EnumName(c.type);
        for (int i = 0; i < 3; ++i) {
            // The first run goes a quarter into loop one and each later run adds a whole loop, so
            // exactly i loops are complete at each check.
            Run(i == 0 ? 0.25f : 1.f);
            EXPECT_NEAR(t->localPosition().x, c.x[i], 1e-5f) << name << " loop " << i;
            EXPECT_EQ(steps, i) << name;
        }
        Run(1.f);
        EXPECT_NEAR(t->localPosition().x, c.x[3], 1e-5f) << name;
        // OnStepComplete fires for the last loop as well, while OnComplete fires once after all
        // three.
        EXPECT_EQ(steps, 3) << name;
        EXPECT_EQ(completes, 1) << name;
        EXPECT_FALSE(tween.IsActive()) << name;
    }
}

TEST_F(TweenTest, EndlessYoyoSwingsUntilKilled) {
    Transform* t = Make();
    Tween swing =
        Tweens::LocalRotate(t, Vec3(-45.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Ten whole swings and half of the eleventh. Ten is even, so the eleventh runs forwards and
    // stands at half of -45, which is -22.5.
    Run(10.5f);
    EXPECT_TRUE(swing.IsPlaying());
    EXPECT_NEAR(QuatAngle(t->localRotation(), EulerToQuat(Vec3(-22.5f, 0.f, 0.f))), 0.f, 0.05f);
    EXPECT_EQ(swing.CompletedLoops(), 10);
    swing.Kill();
    EXPECT_FALSE(swing.IsActive());
}

TEST_F(TweenTest, DelayDefaultEaseRelativeAndFrom) {
    Transform* a = Make(Vec3(1.f, 2.f, 3.f));
    int updates = 0;
    // With SetRelative the given vector is an offset: the end is (1, 2, 3) + (0, 12, 0) = (1, 14,
    // 3).
    Tweens::LocalMove(a, Vec3(0.f, 12.f, 0.f), 1.f).SetRelative().SetDelay(0.5f).OnUpdate([&] { ++updates; });
    Run(0.375f);
    EXPECT_EQ(updates, 0) << "no updates while waiting";
    EXPECT_EQ(a->localPosition(), Vec3(1.f, 2.f, 3.f));
    // One second in total, of which 0.5 was delay, so the tween is halfway: y = 2 + 12 * 0.75 =
    // 11.
    Run(0.625f);
    // Half way with the default out-quad ease is three quarters of the way.
    EXPECT_NEAR(a->localPosition().y, 2.f + 12.f * 0.75f, 1e-4f);
    Run(1.f);
    EXPECT_EQ(a->localPosition(), Vec3(1.f, 14.f, 3.f));

    // From: jumps to the given value at once and plays back to where the object was.
    Transform* b = Make(Vec3(5.f, 0.f, 0.f));
    Tweens::LocalMove(b, Vec3(0.f), 1.f).SetEase(Ease::Linear).From();
    // Checked before any frame runs, because From has to place the object immediately rather than
    // on the first update.
    EXPECT_EQ(b->localPosition(), Vec3(0.f));
    Run(0.5f);
    EXPECT_NEAR(b->localPosition().x, 2.5f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(b->localPosition(), Vec3(5.f, 0.f, 0.f));
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOtherTweens) {
    Transform* t = Make();
    t->SetLocalScale(Vec3(2.f));
    Tweens::MoveX(t, 4.f, 1.f).SetEase(Ease::Linear);
    // Ends at half time. The x tween goes on for another 0.5 s and must not write back an old y
    // while it does.
    Tweens::MoveY(t, -4.f, 0.5f).SetEase(Ease::Linear);
    Tweens::ScaleY(t, 1.25f, 1.f);
    Run(1.f);
    EXPECT_EQ(t->position(), Vec3(4.f, -4.f, 0.f));
    // Only y was tweened; x and z keep the 2 set by hand.
    EXPECT_EQ(t->localScale(), Vec3(2.f, 1.25f, 2.f));
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTheLiteralEulerTurn) {
    // 350 -> 10 about y goes through 0, not back through 180.
    Transform* shortWay = Make();
    shortWay->SetLocalEulerAngles(Vec3(0.f, 350.f, 0.f));
    // The short way is 20 degrees, so halfway the object stands at 0. The long way back would have
    // it at 180 instead.
    Tweens::LocalRotate(shortWay, Vec3(0.f, 10.f, 0.f), 1.f).SetEase(Ease::Linear);
    // A full turn about y, then another quarter of the next one.
    Transform* fullTurn = Make();
    // As a rotation, 360 degrees equals the start, so the short way would not move at all.
    // Beyond360 has to follow the angle itself, which gives 180 at half time.
    Tweens::LocalRotate(fullTurn, Vec3(0.f, 360.f, 0.f), 1.f, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // World rotation under a turned parent ends at the asked world rotation.
    Transform* parent = Make();
    parent->SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
    Transform* child = Make();
    child->SetParent(parent, false);
    // Takes 0.5 s, so it is already finished at the first check. The target is in world space, and
    // the parent's 90 degree turn must be cancelled out.
    Tweens::Rotate(child, Vec3(30.f, 0.f, 0.f), 0.5f);

    Run(0.5f);
    EXPECT_NEAR(QuatAngle(shortWay->localRotation(), QuatIdentity()), 0.f, 0.05f);
    EXPECT_NEAR(QuatAngle(fullTurn->localRotation(), EulerToQuat(Vec3(0.f, 180.f, 0.f))), 0.f, 0.05f);
    EXPECT_NEAR(QuatAngle(child->rotation(), EulerToQuat(Vec3(30.f, 0.f, 0.f))), 0.f, 0.05f);
    // At 1.25 s the short turn is over and rests at 10. The full turn is a quarter into its second
    // loop: 360 + 90, the same rotation as 90.
    Run(0.75f);
    EXPECT_NEAR(QuatAngle(shortWay->localRotation(), EulerToQuat(Vec3(0.f, 10.f, 0.f))), 0.f, 0.05f);
    EXPECT_NEAR(QuatAngle(fullTurn->localRotation(), EulerToQuat(Vec3(0.f, 90.f, 0.f))), 0.f, 0.05f);
}

TEST_F(TweenTest, PunchesAndShakesReturnToTheStartAndShakesFollowTheSeed) {
    Transform* punched = Make();
    Transform* stiff = Make();
    Transform* turned = Make();
    Transform* shaken = Make();
    Tweens::PunchScale(punched, Vec3(0.5f), 1.f, 10, 1.f).SetEase(Ease::Linear);
    // Differs from the punch above only in the last argument, so the two show what elasticity
    // changes: whether the scale swings below its start.
    Tweens::PunchScale(stiff, Vec3(0.5f), 1.f, 10, 0.f).SetEase(Ease::Linear);
    Tweens::PunchRotation(turned, Vec3(0.f, 0.f, 15.f), 0.5f, 10, 1.f).SetUpdate(UpdateMode::Real);
    Tweens::ShakeScale(shaken, 1.f, 1.f, 10, 90.f, true).SetEase(Ease::Linear);
    float lowest = 1.f, highest = 1.f, stiffLowest = 1.f, shakeMax = 0.f;
    std::vector<Vec3> shakeTrace;
    // Seven frames reach 0.875 s, just short of the end, so the extremes are gathered while the
    // effects still run. The eighth frame, after the loop, lands on the end, where scales must
    // equal the start exactly.
    for (int i = 0; i < 7; ++i) {
        Run(FRAME);
        lowest = std::min(lowest, punched->localScale().x);
        highest = std::max(highest, punched->localScale().x);
        stiffLowest = std::min(stiffLowest, stiff->localScale().x);
        shakeMax = std::max(shakeMax, glm::length(shaken->localScale() - Vec3(1.f)));
        shakeTrace.push_back(shaken->localScale());
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_LT(lowest, 0.95f) << "full elasticity swings past the start";
    EXPECT_GE(stiffLowest, 1.f - 1e-6f) << "no elasticity only leans towards the punch";
    EXPECT_GT(shakeMax, 0.2f);
    EXPECT_LE(shakeMax, 1.f + 1e-5f);
    Run(FRAME);
    EXPECT_EQ(punched->localScale(), Vec3(1.f));
    EXPECT_EQ(stiff->localScale(), Vec3(1.f));
    EXPECT_EQ(shaken->localScale(), Vec3(1.f));
    EXPECT_NEAR(QuatAngle(turned->localRotation(), QuatIdentity()), 0.f, 1e-3f);

    // The same seed shakes the same way.
    Runtime again;
    // The newest runtime is the one that objects and tweens are made in, so the twin gets a fresh
    // manager. The arguments and frame length repeat those of the first shake; with others the
    // traces could not be compared value by value.
    again.AddSubsystem(std::make_unique<TweenManager>());
    Transform* twin = GameObject::Create("twin")->transform();
    Tweens::ShakeScale(twin, 1.f, 1.f, 10, 90.f, true).SetEase(Ease::Linear);
    for (const Vec3& expected : shakeTrace) {
        again.Frame(FRAME);
        EXPECT_EQ(twin->localScale(), expected);
    }
}

TEST_F(TweenTest, PathsRunThroughTheirPointsAtConstantSpeed) {
    Transform* straight = Make();
    // From 0 the points lie at 1 and 3, so the segments are 1 and 2 long. At half time constant
    // speed gives z = 1.5, while equal time for each segment would give 1.
    const Vec3 line[] = {Vec3(0.f, 0.f, 1.f), Vec3(0.f, 0.f, 3.f)};
    Tweens::LocalPath(straight, line, 1.f, PathType::Linear, 10)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    Transform* curved = Make();
    const Vec3 bend[] = {Vec3(1.f, 0.f, 0.f), Vec3(1.f, 0.f, 1.f)};
    Tweens::LocalPath(curved, bend, 1.f, PathType::CatmullRom, 8).SetEase(Ease::Linear);
    float nearest = 1e9f;
    // 100 frames of 0.005 s make half a second. The steps are this small so that some frame falls
    // close to the first point; with 0.125 s frames the curve could pass it between two samples.
    for (int i = 0; i < 100; ++i) {
        rt.Frame(0.005f);
        nearest = std::min(nearest, glm::length(curved->localPosition() - bend[0]));
        if (i == 99) {
            EXPECT_NEAR(straight->localPosition().z, 1.5f, 1e-4f) << "constant speed across points";
        }
    }
    EXPECT_LT(nearest, 0.02f) << "the curve passes through its points";
    // Reaches 1 s: the curve is at its last point and the straight path has finished its first
    // loop at 3.
    Run(0.5f);
    EXPECT_NEAR(glm::length(curved->localPosition() - bend[1]), 0.f, 1e-5f);
    EXPECT_NEAR(straight->localPosition().z, 3.f, 1e-4f);
    Run(1.f);
    EXPECT_NEAR(straight->localPosition().z, 6.f, 1e-4f) << "incremental paths carry on from their end";
}

TEST_F(TweenTest, GetterSetterTweensDriveAnyValue) {
    float power = 0.f;
    Vec4 colour(1.f, 1.f, 1.f, 0.f);
    Vec2 anchored(0.f, 10.f);
    Vec3 size(1.f);
    Quat q = QuatIdentity();
    int updates = 0;
    Tweens::To([&] { return power; }, [&](float v) { power = v; }, 1.f, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; });
    Tweens::To([&] { return colour; }, [&](Vec4 v) { colour = v; }, Vec4(1.f, 0.f, 0.f, 1.f), 1.f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](Quat v) { q = v; }, EulerToQuat(Vec3(0.f, 90.f, 0.f)), 1.f)
        .SetEase(Ease::Linear);
    // Relative end: (0, 10) + (4, 0) = (4, 10).
    Tweens::To([&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2(4.f, 0.f), 0.5f)
        .SetEase(Ease::Linear)
        .SetRelative();
    // Uses the default ease rather than a linear one, yet the final value still has to be exactly
    // the one asked for.
    Tweens::To([&] { return size; }, [&](Vec3 v) { size = v; }, Vec3(1.7f, 1.f, 1.f), 0.5f);
    Run(0.25f);
    EXPECT_NEAR(power, 0.5f, 1e-5f);
    Run(0.25f);
    EXPECT_EQ(power, 1.f);
    // OnUpdate runs once a frame: 0.5 s at 0.125 s a frame makes 4, the last being the frame that
    // ends the tween.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(anchored, Vec2(4.f, 10.f));
    EXPECT_EQ(size, Vec3(1.7f, 1.f, 1.f));
    // The colour tween lasts 1 s, so at 0.5 s green has fallen from 1 to 0.5 and alpha has risen
    // from 0 to 0.5.
    EXPECT_NEAR(colour.y, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.w, 0.5f, 1e-5f);
    EXPECT_NEAR(QuatAngle(q, EulerToQuat(Vec3(0.f, 45.f, 0.f))), 0.f, 0.05f);
}

TEST_F(TweenTest, ClocksGameTimeRealTimeAndPhysicsSteps) {
    Transform* game = Make();
    Transform* real = Make();
    Tweens::LocalMoveX(game, 1.f, 1.f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(real, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(UpdateMode::Real);
    rt.time().timeScale = 0.f;
    // Scaled time stands still while real time moves on by 0.5 s.
    Run(0.5f);
    EXPECT_EQ(game->localPosition().x, 0.f);
    EXPECT_NEAR(real->localPosition().x, 0.5f, 1e-5f) << "real-time tweens run at time scale 0";
    rt.time().timeScale = 1.f;

    // Physics tweens move once per step, before the next step's FixedUpdate sees them.
    Transform* stepped = Make();
    StepProbe* probe = stepped->gameObject()->AddComponent<StepProbe>();
    Tweens::LocalMoveX(stepped, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(UpdateMode::Physics);
    // 2 * 0.02 = 0.04 s are simulated, and a linear move of 1 per second puts x at 0.04.
    rt.Frame(0.05f);  // two steps of 0.02, 0.01 left over
    EXPECT_NEAR(stepped->localPosition().x, 0.04f, 1e-5f);
    rt.Frame(0.01f);  // the leftover completes a third step
    // Fatal on failure, because the lines below index three entries.
    ASSERT_EQ(probe->seen.size(), 3u);
    // FixedUpdate comes before the tweens in a step, so each entry shows the result of the step
    // before: 0, 0.02, 0.04, while the object itself has already reached 0.06.
    EXPECT_NEAR(probe->seen[0], 0.f, 1e-6f);
    EXPECT_NEAR(probe->seen[1], 0.02f, 1e-5f);
    EXPECT_NEAR(probe->seen[2], 0.04f, 1e-5f);
    EXPECT_NEAR(stepped->localPosition().x, 0.06f, 1e-5f);
}

TEST_F(TweenTest, KillByIdStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    Transform* a = Make();
    Transform* b = Make();
    Transform* c = Make();
    int completes = 0, untouched = 0;
    Tweens::LocalMoveY(a, 1.f, 1.f).SetId("BonusMove").SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    Tweens::LocalMoveY(b, 1.f, 1.f).SetId("BonusMove").OnComplete([&] { ++completes; });
    Tweens::LocalMoveY(c, 1.f, 1.f).SetId(7).SetEase(Ease::Linear).OnComplete([&] { ++untouched; });
    Run(0.5f);
    const float aHeld = a->localPosition().y;
    // Returns how many tweens carried the id. The second call finds none, so the killed ones are
    // gone at once and not only after the next frame.
    EXPECT_EQ(Tweens::Kill("BonusMove"), 2);
    EXPECT_EQ(Tweens::Kill("BonusMove"), 0);
    Run(0.5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(a->localPosition().y, aHeld) << "a killed tween stays where it was";
    EXPECT_EQ(Tweens::ActiveCount(), 0) << "the untouched tween ran to its end";
    EXPECT_EQ(untouched, 1);
    EXPECT_EQ(c->localPosition().y, 1.f);

    Tweens::LocalMoveY(c, 5.f, 1.f).SetId(8).OnComplete([&] { ++completes; });
    Run(0.25f);
    // With true, Kill finishes the tween first: y jumps from partway to 5 and OnComplete runs,
    // unlike the plain Kill above.
    EXPECT_EQ(Tweens::Kill(8, true), 1);
    EXPECT_EQ(c->localPosition().y, 5.f);
    EXPECT_EQ(completes, 1);

    // Completing itself from its own update runs each callback once.
    int updates = 0;
    // Declared on its own line so that the lambda can capture it. The handle is assigned before
    // the first frame calls that lambda.
    Tween self;
    self = Tweens::LocalMoveY(c, 0.f, 1.f)
               .OnUpdate([&] {
                   ++updates;
                   // The jump to the end calls OnUpdate again, so this line is reached a second
                   // time from within itself. That inner Complete must do nothing, or the calls
                   // would recurse and OnComplete would run more than once.
                   self.Complete();
               })
               .OnComplete([&] { ++completes; });
    Run(FRAME);
    EXPECT_EQ(c->localPosition().y, 0.f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(updates, 2) << "the frame's update, then the jump to the end";
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, KillByTargetIsTweeningCountsKillAllAndCompleteAll) {
    Transform* a = Make();
    Transform* b = Make();
    float power = 0.f;
    int material = 0;  // stands in for a shared material: a target that is no engine Object
    Tweens::Move(a, Vec3(1.f), 1.f);
    Tweens::Scale(a, 2.f, 1.f);
    Tween onB = Tweens::Move(b, Vec3(2.f), 1.f);
    // The getter and setter say nothing about who owns the value, so SetTarget names an owner by
    // address for IsTweening and KillTarget to match.
    Tweens::To([&] { return power; }, [&](float v) { power = v; }, 1.f, 1.f).SetTarget(&material);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(a->gameObject())) << "the object is not its transform";
    EXPECT_EQ(Tweens::ActiveCount(), 4);
    // Takes both the move and the scale of a, and leaves the other two tweens alone.
    EXPECT_EQ(Tweens::KillTarget(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(&material));
    onB.Pause();
    EXPECT_FALSE(onB.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(b->position(), Vec3(0.f)) << "paused";
    // The paused move still exists but does not count as playing, so only the getter and setter
    // tween remains.
    EXPECT_EQ(TweenManager::Get().PlayingCount(), 1);
    onB.Play();
    // Both survivors jump to their ends. The move on b ran no frame before this, so it covers its
    // whole way here.
    EXPECT_EQ(Tweens::CompleteAll(), 2);
    EXPECT_EQ(b->position(), Vec3(2.f));
    EXPECT_EQ(power, 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    Tweens::Move(a, Vec3(3.f), 1.f);
    Tweens::DelayedCall(1.f, [&] { ++material; });
    // A delayed call is a tween too, which is why two are killed and its callback leaves material
    // at 0.
    EXPECT_EQ(Tweens::KillAll(), 2);
    Run(1.f);
    EXPECT_EQ(material, 0);
    // Neither move of a lived through a frame, so it still stands where it was made.
    EXPECT_EQ(a->position(), Vec3(0.f));
}

TEST_F(TweenTest, DestroyedTargetsEndQuietly) {
    Transform* t = Make();
    GameObject* owner = GameObject::Create("owner");
    int callbacks = 0;
    float value = 0.f;
    Tweens::Move(t, Vec3(1.f), 1.f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    // Here the value is a plain float; only the target ties the tween to an object that can be
    // destroyed.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(owner).OnComplete([&] {
        ++callbacks;
    });
    // Paused and waiting tweens have to go with their target as well. They do not touch it every
    // frame, so they would be the easy ones to leave behind.
    Tweens::Scale(t, 2.f, 1.f).Pause();
    Tweens::Scale(t, 3.f, 1.f).SetDelay(5.f);
    Run(0.25f);
    Destroy(t->gameObject());
    Destroy(owner);
    Run(FRAME);  // a deferred destroy lands at the end of this frame
    // Taken after the frame in which the destroy lands, because the tweens may still update during
    // that frame.
    const int before = callbacks;
    const float heldValue = value;
    // Goes past the 1 s at which the tweens would have completed, so a late OnComplete would raise
    // the counter.
    Run(1.5f);
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(value, heldValue);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::KillTarget(t), 0);
}

TEST_F(TweenTest, HandlesStayWeakAfterTheTweenEndsAndItsRecordIsReused) {
    Transform* t = Make();
    // Lasts a single frame, so the tween is over and its record free well within the run below.
    Tween old = Tweens::LocalMoveX(t, 1.f, 0.125f);
    Run(0.25f);
    EXPECT_FALSE(old.IsActive());
    // The pool hands the record to the next tween; the old handle must not reach it.
    Tween fresh = Tweens::LocalMoveX(t, 2.f, 1.f).SetEase(Ease::Linear);
    // The whole chain goes through a dead handle. If any call reached the reused record, the new
    // tween would be paused, killed or eased differently, and the checks below would fail.
    old.SetEase(Ease::InBack).SetLoops(5).Pause().Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying());
    Run(0.5f);
    // The new tween starts from 1, where the old one ended, so halfway to 2 is 1.5.
    EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-5f);
    EXPECT_EQ(old.Duration(), 0.f);

    // A default handle and a null transform are harmless.
    Tween none;
    // Kill(true) would run OnComplete on a live tween, so the FAIL inside proves that nothing was
    // attached.
    none.SetDelay(1.f).OnComplete([] { FAIL(); }).Kill(true);
    EXPECT_FALSE(Tweens::Move(nullptr, Vec3(1.f), 1.f).IsActive());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensWhileTheyRun) {
    // A label pop: grow, wait, shrink, then stop; each step made by the one before.
    Transform* label = Make();
    label->SetLocalScale(Vec3(0.f));
    Tweens::Scale(label, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete([&] {
        Tweens::DelayedCall(0.5f, [&] { Tweens::Scale(label, 0.f, 0.25f).OnComplete(Note("hidden")); });
    });
    // A tween that kills itself and every other tween from inside its own update.
    float x = 0.f;
    Tween bystander = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 10.f);
    Tween self;
    self = Tweens::To([&] { return x; }, [&](float) {}, 1.f, 10.f).OnUpdate([&] {
        // Runs at 0.5 s, after the label has grown at 0.25 s but before the delayed call is due at
        // 0.75 s. That call is killed with the rest, so the shrink is never made.
        if (rt.time().time >= 0.5) Tweens::KillAll();
    });
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{}));
    EXPECT_FALSE(bystander.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(label->localScale(), Vec3(1.f)) << "KillAll stopped the pop before it shrank";

    label->SetLocalScale(Vec3(0.f));
    // The same chain without the tween that kills everything. It starts at 1.5 s, grows until
    // 1.75, waits until 2.25 and shrinks until 2.5, the time in the log.
    Tweens::Scale(label, 1.f, 0.25f).OnComplete([&] {
        Tweens::DelayedCall(0.5f, [&] { Tweens::Scale(label, 0.f, 0.25f).OnComplete(Note("hidden")); });
    });
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden@2.500"}));
    EXPECT_EQ(label->localScale(), Vec3(0.f));
}

TEST_F(TweenTest, DelayedCallsFireOnceAndCanBeCancelled) {
    int fired = 0, cancelled = 0;
    Tweens::DelayedCall(0.5f, [&] { ++fired; });
    Tween cancel = Tweens::DelayedCall(0.5f, [&] { ++cancelled; });
    Tweens::DelayedCall(
        0.25f, [&] { ++fired; }, UpdateMode::Real);
    rt.time().timeScale = 0.f;
    // Only the real-time call comes due. The two on game time have not advanced at all, so one of
    // them can still be cancelled before it fires.
    Run(0.25f);
    EXPECT_EQ(fired, 1) << "the real-time call ignores the time scale";
    rt.time().timeScale = 1.f;
    cancel.Kill();
    // Twice the 0.5 s delay, so a call that fired again would push the count past 2.
    Run(1.f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenTest, GetAddsAManagerOnFirstUse) {
    // A newer runtime takes over as the current one, which is why Find returns null although the
    // fixture's own runtime has a manager.
    Runtime bare;
    EXPECT_EQ(TweenManager::Find(), nullptr);
    TweenManager& m = TweenManager::Get();
    EXPECT_EQ(&m, bare.GetSubsystem<TweenManager>());
    // A second Get has to return the manager already added, not add another.
    EXPECT_EQ(&TweenManager::Get(), &m);
    EXPECT_EQ(m.Order(), -100);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromThatFrame) {
    // Both cases share one runtime, so the step count does not start at 0 in the second; that is
    // why the starter notes the count at creation.
    for (bool inStep : {false, true}) {
        Transform* t = Make();
        Starter* starter = t->gameObject()->AddComponent<Starter>();
        starter->inStep = inStep;
        rt.Frame(0.125f);  // Start, then the tween is made in the first Update or physics step
        // A game tween waits for the next frame; a physics tween for the next step.
        const float after = inStep ? (rt.time().fixedStepCount - starter->madeAtStep - 1) * 0.02f : 0.f;
        // Expected x is moving time over the 0.5 s duration. The step that made the tween does not
        // count: if the counter has gone up by 6, five steps remain and x = 5 * 0.02 / 0.5 = 0.2.
        // A game tween has not moved yet.
        EXPECT_NEAR(t->localPosition().x, after / 0.5f, 1e-4f) << (inStep ? "physics" : "game");
        if (!inStep) {
            // The first frame that counts for the game tween: 0.25 of 0.5 s gives x = 0.5. Had the
            // frame that made it counted too, x would be 0.75.
            rt.Frame(0.25f);
            EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
        }
        EXPECT_TRUE(starter->made.IsActive());
    }
}
