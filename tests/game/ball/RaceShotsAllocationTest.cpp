// The frames of a race with shots and coin pickups allocate nothing once the game has warmed
// up: every shot spawns the pulling and the visible rope (from the template pool), a shot into
// the open tears both and they go after a delay (the delayed-destroy queue), the visible rope's
// tightening routine runs and the ball is put back for the next shot; meanwhile a burst of flying
// coins (from the pool too) is kicked out, homes in on the ball, arrives and is destroyed.
// Counted: operator new, which is also where Bullet's block pool takes what it does not hold yet
// (the hook's and the coins' objects leaving and re-entering the world).
#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/data/TemplatePool.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/track/CoinSpill.h"
#include "tests/game/ball/BallFixture.h"
#include "tests/support/AllocationCounter.h"

using engine::Vec2;
using engine::Vec3;

namespace {
struct RaceShotsTest : BallTest {
    static constexpr int COINS_PER_SHOT = 6;
    const engine::AssetRef<engine::Template> coin{rt.assets().LoadTemplate("templates/track/FlyingCoin")};
    const CoinSpill burst = CoinSpill::HoopBurst();
    // From the start point: aims up and forward, fires, and waits for the rope to tear and the
    // torn ropes to go (they hang a moment first).
    // The pulling rope of the shot, as it was just after the release.
    struct Shot {
        const RopeController* rope = nullptr;
        uint64_t id = 0;
        bool tore = false;
        bool coinsArrived = false;  // every coin of the burst reached the ball and went
    };
    Shot ShotIntoTheOpen() {
        ball->RemoveOldRope();
        ball->transform()->SetPosition(Vec3(0.f, 10.f, 0.f));
        if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
            body->SetPosition(Vec3(0.f, 10.f, 0.f));
            body->SetVelocity(Vec3(0.f));
        }
        ball->StartCoroutine(burst.Spill(coin, Vec3(2.f, 12.f, 0.f), COINS_PER_SHOT));
        Down(START);
        Frame();
        Move(START + Vec2(-200.f, 200.f));
        RunFor(0.2f);
        Up();
        Frame();
        Shot shot;
        if (RopeController* rope = ball->SpawnedRopeController()) {
            shot = {rope, rope->InstanceId(), false};
            const engine::Ref<RopeController> held(rope);
            while (held && !held->IsRopeBroken && rt.time().unscaledTime < 600.0) Frame();
            shot.tore = !held || held->IsRopeBroken;
        }
        RunFor(0.5f);  // the torn ropes hang a moment, then go
        const std::string& file = coin->file();
        shot.coinsArrived = RunUntil([&] { return rt.pool().keptCount(file) == COINS_PER_SHOT; }, 5.f);
        return shot;
    }
};
}  // namespace

TEST_F(RaceShotsTest, ShotsTornRopesCoinPickupsAndDelayedDestroysAllocateNothing) {
    if (!allocation_counter::kCounting)
        GTEST_SKIP() << "allocation counting is off under the address sanitizer";
    rt.events().CaptureInMemory(false);
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    Shot warm[3];
    for (Shot& s : warm) s = ShotIntoTheOpen();  // pools, queues and buffers take their size
    const allocation_counter::Scope scope;
    Shot steady[4];
    for (Shot& s : steady) s = ShotIntoTheOpen();
    const long allocations = scope.count();
    EXPECT_EQ(allocations, 0);
    // Four real shots that tore and whose coins all arrived, each rope a new object on memory an
    // earlier shot used.
    uint64_t lastId = warm[2].id;
    for (const Shot& s : steady) {
        ASSERT_NE(s.rope, nullptr);
        EXPECT_TRUE(s.tore);
        EXPECT_TRUE(s.coinsArrived);
        EXPECT_GT(s.id, lastId);
        lastId = s.id;
        EXPECT_TRUE(s.rope == warm[0].rope || s.rope == warm[1].rope || s.rope == warm[2].rope);
    }
}
