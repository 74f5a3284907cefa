/*
 * Runs a mix of endless tweens on game time and physics steps, and demands that they stop touching
 * the heap once warm. It creates them all, lets them run for a second, then counts allocations
 * over two more.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {
using AllocationTest = TweenFixture;
}

TEST_F(AllocationTest, RunningTweensAndSequencesAllocateNothingPerFrame) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    std::vector<Transform*> objects;
    for (int i = 0; i < 64; ++i) objects.push_back(Make());
    float value = 0.f;
    for (int i = 0; i < 16; ++i) {
        Tweens::Move(objects[i], Vec3(1.f), 1.f).SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalRotate(objects[16 + i], Vec3(0.f, 360.f, 0.f), 0.5f, RotateMode::Beyond360)
            .SetLoops(-1, LoopType::Incremental)
            .SetUpdate(UpdateMode::Physics);
        const Vec3 points[] = {Vec3(0.f, 1.f, 0.f), Vec3(1.f, 1.f, 0.f), Vec3(1.f, 0.f, 0.f)};
        Tweens::LocalPath(objects[32 + i], points, 1.f, PathType::CatmullRom, 4).SetLoops(-1, LoopType::Yoyo);
        Tweens::NewSequence()
            .Append(Tweens::Scale(objects[48 + i], 2.f, 0.25f))
            .Append(Tweens::PunchScale(objects[48 + i], Vec3(0.5f), 0.25f))
            .AppendCallback([&value] { value += 1.f; })
            .SetLoops(-1);
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 5.f, 2.f).SetLoops(-1);
    }
    Run(1.f);  // every tween has started and looped at least once
    // Without this check, a counter that saw nothing would let the zero below pass.
    ASSERT_GT(allocation_counter::allocations.load(), 0) << "the counter sees allocations";
    // Counting starts here, which leaves out what set-up and warm-up allocated.
    const allocation_counter::Scope steady;
    Run(2.f);
    EXPECT_EQ(steady.count(), 0);
    // Each of the 16 rounds adds five top-level tweens. The two scale tweens inside a sequence are
    // not counted, so the total is 16 * 5 = 80.
    EXPECT_EQ(Tweens::ActiveCount(), 80);
}
