// Steady frames of coin flights allocate nothing: grab resources homing in, flying coins homing
// in and pooled spill items homing in only move what already exists.
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CoinGrabResource.h"
#include "game/track/CoinTraversal.h"
#include "game/track/CurrencyMover.h"
#include "tests/game/track/TrackFixture.h"
#include "tests/support/AllocationCounter.h"

TEST_F(TrackTest, CoinFlightsInASteadyFrameAllocateNothing) {
    if (!allocation_counter::kCounting)
        GTEST_SKIP() << "allocation counting is off under the address sanitizer";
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

    const allocation_counter::Scope scope;
    RunFor(1.f);
    const long steady = scope.count();
    EXPECT_EQ(steady, 0);
    EXPECT_EQ(player->consumed, 0);
}
