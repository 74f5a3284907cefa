/*
 * Checks how sequences lay tweens, intervals and callbacks on one timeline, and how that timeline
 * loops, nests, is killed or is completed. Each test builds its sequence first and then steps the
 * runtime, because a sequence takes no more steps once it has started. Durations and run lengths
 * are multiples of the fixture's 0.125 s frame, so steps end exactly on a frame and positions can
 * be worked out by hand. Callbacks leave their trace in counters or in the fixture's log.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;

namespace {
using SequenceTest = TweenFixture;
}

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    Transform* a = Make();
    Transform* b = Make();
    Transform* c = Make();
    Transform* d = Make();
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::LocalMoveX(a, 1.f, 1.f).SetEase(Ease::Linear).OnComplete(Note("A")))
                     .Join(Tweens::LocalMoveX(b, 1.f, 0.5f).OnComplete(Note("B")))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("call"))
                     .Append(Tweens::LocalMoveX(c, 1.f, 1.f).SetEase(Ease::Linear).OnComplete(Note("C")))
                     .Insert(0.25f, Tweens::LocalMoveX(d, 1.f, 0.25f).OnComplete(Note("D")))
                     .InsertCallback(0.f, Note("first"))
                     .PrependInterval(0.5f)
                     .OnComplete(Note("all"));
    // A [0.5, 1.5], B [0.5, 1], D [0.75, 1], call at 2, C [2, 3].
    EXPECT_EQ(s.Duration(), 3.f);
    // At 1 s, A is halfway through its span from 0.5 to 1.5.
    Run(1.f);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(c->localPosition().x, 0.f);
    // C has not started, so it takes its start value from wherever c is when it does.
    c->SetLocalPosition(Vec3(-1.f, 0.f, 0.f));
    // At 2.5 s, C is halfway from -1, the place it was moved to, to 1. Had it taken its start
    // value when it was made, x would be 0.5.
    Run(1.5f);
    EXPECT_NEAR(c->localPosition().x, 0.f, 1e-5f);
    Run(1.f);
    // B and D end in the same frame, and the expected log has the one placed first in front. Times
    // are cut to five characters, enough for the three decimals of a 0.125 s frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first@0.500", "B@1.000", "D@1.000", "A@1.500", "call@2.000",
                                             "C@3.000", "all@3.000"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainedStepsStartFromWhereThePreviousEnded) {
    Transform* cup = Make();
    Tweens::NewSequence()
        .Append(Tweens::ScaleY(cup, 1.25f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleY(cup, 0.9f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleY(cup, 1.1f, 0.125f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleY(cup, 1.f, 0.125f).SetEase(Ease::Linear));
    // One value per frame. The second step starts from 1.25, the end of the first, so its midpoint
    // is (1.25 + 0.9) / 2 = 1.075; the last two steps take a single frame each.
    const float expected[] = {1.125f, 1.25f, 1.075f, 0.9f, 1.1f, 1.f};
    for (float y : expected) {
        Run(FRAME);
        EXPECT_NEAR(cup->localScale().y, y, 1e-5f);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, LoopsRestartFromTheStartValuesOrPlayBackwards) {
    struct Case {
        LoopType type;
        Vec3 at125;  // second loop, a quarter in
        Vec3 atEnd;
    };
    // At 1.25 s the restarted loop is halfway through the x move with y back at 0. The yoyo loop
    // runs from the end backwards, so it has undone half of y while x is still 1. After two loops,
    // restart rests at the end and yoyo at the start.
    const Case cases[] = {
        {LoopType::Restart, Vec3(0.5f, 0.f, 0.f), Vec3(1.f, 1.f, 0.f)},
        {LoopType::Yoyo, Vec3(1.f, 0.5f, 0.f), Vec3(0.f, 0.f, 0.f)},
    };
    for (const Case& c : cases) {
        // x moves in the first half, y in the second: a restart must put y back at its start.
        Transform* t = Make();
        int steps = 0, calls = 0;
        Sequence s = Tweens::NewSequence()
                         .Append(Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear))
                         .AppendCallback([&] { ++calls; })
                         .Append(Tweens::LocalMoveY(t, 1.f, 0.5f).SetEase(Ease::Linear))
                         .SetLoops(2, c.type)
                         .OnStepComplete([&] { ++steps; });
        const std::string name = *EnumName(c.type);
        Run(1.25f);
        EXPECT_NEAR(glm::length(t->localPosition() - c.at125), 0.f, 1e-5f) << name;
        EXPECT_EQ(steps, 1) << name;
        Run(0.75f);
        EXPECT_NEAR(glm::length(t->localPosition() - c.atEnd), 0.f, 1e-5f) << name;
        EXPECT_EQ(steps, 2) << name;
        // Callbacks run when time passes them going forwards.
        EXPECT_EQ(calls, c.type == LoopType::Restart ? 2 : 1) << name;
        // A finished sequence releases itself, so the handle goes inactive without a Kill.
        EXPECT_FALSE(s.IsActive()) << name;
    }

    // Endless restart keeps going, re-firing its callbacks every loop.
    Transform* marker = Make();
    int pulses = 0;
    Sequence pulse = Tweens::NewSequence()
                         .Append(Tweens::Scale(marker, 1.1f, 0.25f).SetEase(Ease::Flash))
                         .Append(Tweens::Scale(marker, 1.f, 0.25f).SetEase(Ease::Flash))
                         .AppendCallback([&] { ++pulses; })
                         .SetLoops(-1);
    // One loop lasts 0.25 + 0.25 = 0.5 s, and its callback sits at the very end, so 2 s give
    // exactly four pulses.
    Run(2.f);
    EXPECT_EQ(pulses, 4);
    EXPECT_TRUE(pulse.IsPlaying());
    pulse.Pause();
    Run(1.f);
    EXPECT_EQ(pulses, 4);
    EXPECT_FALSE(pulse.IsPlaying());
}

TEST_F(SequenceTest, AKilledSequenceFiresNothingAndStopsItsTweens) {
    Transform* t = Make();
    int fired = 0;
    Tween inner = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++fired; });
    Sequence s = Tweens::NewSequence()
                     .Append(inner)
                     .AppendCallback([&] { ++fired; })
                     .OnStepComplete([&] { ++fired; })
                     .OnComplete([&] { ++fired; });
    Run(0.5f);
    // Kill without an argument stops where things stand: x keeps its halfway value of 0.5 and no
    // completion callback runs. The handle to the inner tween dies along with the sequence.
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive());
    Run(2.f);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);

    // Killed from inside one of its own callbacks: nothing after that point runs.
    Transform* u = Make();
    // Declared before it is assigned because the first callback captures it by reference. That
    // callback runs only once frames advance, when the handle is already set.
    Sequence self;
    self = Tweens::NewSequence()
               .AppendCallback([&] { self.Kill(); })
               .AppendCallback([&] { ++fired; })
               .Append(Tweens::LocalMoveX(u, 1.f, 1.f).OnComplete([&] { ++fired; }))
               .OnComplete([&] { ++fired; });
    Run(2.f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(u->localPosition().x, 0.f);

    // Complete instead jumps to the end, running what it passes.
    Transform* v = Make();
    Sequence done = Tweens::NewSequence()
                        .Append(Tweens::LocalMoveX(v, 2.f, 1.f).OnComplete([&] { ++fired; }))
                        .AppendCallback([&] { ++fired; })
                        .OnComplete([&] { ++fired; });
    // No frame has run yet, so the whole timeline is still ahead. The jump fires the tween's
    // OnComplete, the appended callback and the sequence's OnComplete, taking the counter from 0
    // to 3.
    done.Kill(true);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(v->localPosition().x, 2.f);
}

TEST_F(SequenceTest, ASequenceWhoseTargetIsDestroyedEndsQuietly) {
    Transform* t = Make();
    Transform* other = Make();
    int fired = 0;
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, 2.f, 0.5f))
        .Join(Tweens::Scale(other, 2.f, 0.5f))
        .AppendCallback([&] { ++fired; })
        .Append(Tweens::Scale(t, 1.f, 0.5f))
        .OnComplete([&] { ++fired; });
    Run(0.25f);
    // Losing one target ends the whole sequence, including the joined tween on an object that is
    // still alive. Killing a single inner tween is different: there the rest plays on.
    DestroyImmediate(t->gameObject());
    Run(2.f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(Tweens::IsTweening(other));
}

TEST_F(SequenceTest, KillByIdOrTargetReachesIntoSequencesAndTheRestPlaysOn) {
    Transform* a = Make();
    Transform* b = Make();
    int fired = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(a, 1.f, 1.f).SetId("BonusAim").OnComplete([&] { ++fired; }))
        .Join(Tweens::LocalMoveX(b, 1.f, 1.f))
        .OnComplete([&] { fired += 10; });
    Run(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The count covers the one tween carrying the id, not the sequence that holds it.
    EXPECT_EQ(Tweens::Kill("BonusAim"), 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    const float held = a->localPosition().x;
    Run(1.f);
    EXPECT_EQ(a->localPosition().x, held);
    EXPECT_EQ(b->localPosition().x, 1.f);
    // The two callbacks add 1 and 10 so the sum tells them apart: 10 means the sequence completed
    // while the killed tween did not report completion.
    EXPECT_EQ(fired, 10);
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnlyAndOnlyBeforeItStarts) {
    Transform* t = Make();
    Tween shared = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear);
    Sequence first = Tweens::NewSequence().Append(shared);
    // The tween already belongs to the first sequence, so this Append is refused and the second
    // stays empty, with a duration of 0.
    Sequence second = Tweens::NewSequence().Append(shared);
    EXPECT_EQ(first.Duration(), 1.f);
    EXPECT_EQ(second.Duration(), 0.f);
    Run(0.5f);
    // Made at 0.5 s, after the first sequence has started. The refused tween is left running on
    // its own and ends at 1.5 s, the last moment of the run below.
    Tween late = Tweens::LocalMoveY(t, 1.f, 1.f);
    first.Append(late).AppendCallback([] { FAIL() << "added after the start"; });
    EXPECT_EQ(first.Duration(), 1.f);
    EXPECT_TRUE(late.IsPlaying()) << "refused, it plays on its own";
    Run(1.f);
    EXPECT_EQ(t->localPosition(), Vec3(1.f, 1.f, 0.f));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedSequencesAndRealTimeSequences) {
    Transform* t = Make();
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear))
                         .Append(Tweens::LocalMoveX(t, 0.f, 0.5f).SetEase(Ease::Linear));
    // The inner sequence lasts 1 s, so each outer loop takes 0.25 + 1 = 1.25 s. Only the outer one
    // is set to real time; that must carry over to its children, or nothing would move at time
    // scale 0.
    Tweens::NewSequence().AppendInterval(0.25f).Append(inner).SetLoops(2).SetUpdate(UpdateMode::Real);
    rt.time().timeScale = 0.f;
    Run(0.5f);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
    // Exactly one outer loop later: 1.75 s is 0.5 s into the second loop.
    Run(1.25f);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f) << "second loop, same point";
    // Brings the total to 2.5 s, the end of both loops, where the inner sequence has returned x to
    // 0.
    Run(0.75f);
    EXPECT_EQ(t->localPosition().x, 0.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
