#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

// Counts every heap allocation in this test program (not under AddressSanitizer, which owns the
// allocator there).
namespace {
std::atomic<long> g_allocations{0};
}
#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

using namespace engine;

namespace {
using AllocationTest = TweenFixture;
}

TEST_F(AllocationTest, RunningTweensAndSequencesAllocateNothingPerFrame) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#endif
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
    const long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the counter sees allocations";
    Run(2.f);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 80);
}
