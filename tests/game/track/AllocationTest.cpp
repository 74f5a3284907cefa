// Steady frames of coin flights allocate nothing: grab resources homing in, flying coins homing
// in and pooled spill items homing in only move what already exists.
// The replacement operators below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CoinGrabResource.h"
#include "game/track/CoinTraversal.h"
#include "game/track/CurrencyMover.h"
#include "tests/game/track/TrackFixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__  // the sanitizer owns operator new in its builds
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {
void* CountingBulletAlloc(size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void BulletFree(void* p) {
    std::free(p);
}
}  // namespace

TEST_F(TrackTest, CoinFlightsInASteadyFrameAllocateNothing) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocation counting is off under the address sanitizer";
#endif
    btAlignedAllocSetCustom(CountingBulletAlloc, BulletFree);
    rt.events().CaptureInMemory(false);
    FakeBall* player = MakeBall(engine::Vec3(0, 0, 3000));  // far enough that nothing arrives
    for (int i = 0; i < 20; ++i) {
        auto* grab = Spawn("templates/track/CoinGrabResource", engine::Vec3(float(i), 0, 0))
                         ->GetComponent<CoinGrabResource>();
        grab->Grab(*player);
        engine::GameObject* coin = Spawn("templates/track/FlyingCoin", engine::Vec3(float(i), 2, 0));
        coin->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        coin->GetComponent<CoinTraversal>()->StartLerpingAfter(0.1f, nullptr, false);
    }
    auto* mover = Spawn("templates/track/CurrencyMover")->GetComponent<CurrencyMover>();
    mover->Start();
    mover->SpawnCoinsAt(Vexlo::Tech::Bindings::Currency::Coin, engine::Vec3(0.f), 10);
    RunFor(2.f);  // everything has risen, been kicked and is homing now
    ASSERT_EQ(player->initiated, 50);
    ASSERT_EQ(player->consumed, 0);

    g_allocations = 0;
    g_counting = true;
    RunFor(1.f);
    g_counting = false;
    btAlignedAllocSetCustom(std::malloc, std::free);
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(player->consumed, 0);
}
