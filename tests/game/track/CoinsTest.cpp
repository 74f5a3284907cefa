// Coins and pickups: picking a coin, grab resources flying to the first ball that touched them,
// coin lines, the hoops' coin bursts, the currency mover's spills and counter flights, and when a
// coin counts (the flight starts) against when it only sounds (it arrives).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameConfig.h"
#include "game/presentation/ScreenManager.h"
#include "game/track/Coin.h"
#include "game/track/CoinGrabResource.h"
#include "game/track/CoinTraversal.h"
#include "game/track/CurrencyMover.h"
#include "game/track/GrabConfig.h"
#include "game/track/Hoop.h"
#include "game/track/HoopV2.h"
#include "tests/game/track/TrackFixture.h"

using Vexlo::Tech::Bindings;

namespace {
// The test on `item` comes first, so an empty or destroyed entry counts as zero instead of being
// dereferenced.
int CountActive(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    int n = 0;
    for (const auto& item : pool) n += item && item->activeSelf() ? 1 : 0;
    return n;
}
}  // namespace

struct CoinsTest : TrackTest {
    std::shared_ptr<GameConfig> Config() { return rt.assets().Load<GameConfig>("config/GameConfig"); }
    // Calls Start by hand, so a test can inspect the pool and order spills at once, without
    // running a frame first.
    CurrencyMover* Mover() {
        auto* mover = Spawn("templates/track/CurrencyMover")->GetComponent<CurrencyMover>();
        mover->Start();
        return mover;
    }
    // Counts live flight components in the whole scene. The hoop burst test makes no mover, so the
    // number there stands for the hoop's own coins.
    size_t CoinsInFlight() { return rt.FindObjectsOfType<CoinTraversal>().size(); }
};

TEST_F(CoinsTest, PickedCoinHidesAtOnceAndIsGoneTwoSecondsLater) {
    engine::GameObject* go = Spawn("templates/track/Coin");
    // The Ref turns false once the object is destroyed, whereas the raw pointers dangle. After the
    // wait only `alive` may be read.
    engine::Ref<engine::GameObject> alive(go);
    auto* coin = go->GetComponent<Coin>();
    ASSERT_TRUE(coin->IsAvailable);
    rt.Frame(1.f / 60);
    EXPECT_GE(coin->m_RotSpeed, coin->m_RotSpeedMin);
    EXPECT_LE(coin->m_RotSpeed, coin->m_RotSpeedMax);

    coin->OnPicked();
    EXPECT_FALSE(coin->IsAvailable);
    EXPECT_FALSE(coin->m_Collider->enabled());
    EXPECT_FALSE(coin->m_Model->activeSelf());
    EXPECT_TRUE(coin->m_VFX->isPlaying());
    // The two runs bracket the two-second delay: still there at 1.9 s, gone by 2.1 s.
    RunFor(1.9f);
    EXPECT_TRUE(alive);
    RunFor(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(CoinsTest, GrabResourceCountsAtOnceRisesAndArrivesAtTheFirstBallOnly) {
    // The balls stand on opposite sides, so homing towards the wrong one would carry the resource
    // away from the ball that should receive it.
    FakeBall* first = MakeBall(engine::Vec3(0, 0, 40));
    FakeBall* second = MakeBall(engine::Vec3(0, 0, -40), false);
    engine::GameObject* go = Spawn("templates/track/CoinGrabResource", engine::Vec3(0.f));
    engine::Ref<engine::GameObject> alive(go);
    auto* grab = go->GetComponent<CoinGrabResource>();
    rt.Frame(1.f / 60);

    // Only the first call may take effect. The second tries another ball and the third repeats the
    // first, so a count of 1 rules out both stealing and counting twice.
    grab->Grab(*first);
    grab->Grab(*second);
    grab->Grab(*first);
    EXPECT_EQ(first->initiated, 1);
    EXPECT_EQ(second->initiated, 0);
    EXPECT_EQ(grab->GrabbingBall(), first);
    EXPECT_FALSE(grab->m_ThisCollider->enabled());

    // Straight up for 0.6 s, then homing.
    const double start = rt.time().time;
    while (!grab->CollectionEnabled() && rt.time().time - start < 2.0) rt.Frame(0.002f);
    // The loop steps by 2 ms, which keeps the measured moment well inside the 0.01 s tolerance.
    // Its 2 s limit stops the test from hanging if collection is never enabled.
    EXPECT_NEAR(rt.time().time - start, grab->m_RiseSeconds, 0.01);
    EXPECT_NEAR(go->transform()->position().y, grab->m_RiseHeight, 0.01f);
    // The ball waits at z 40, so a z still near 0 shows that homing has not begun during the rise.
    EXPECT_NEAR(go->transform()->position().z, 0.f, 0.01f);
    EXPECT_EQ(first->consumed, 0);

    RunFor(1.f);
    EXPECT_EQ(first->consumed, 1);
    EXPECT_EQ(second->consumed, 0);
    EXPECT_FALSE(alive);
    // Arrival adds to `consumed` alone; the count made at the grab must not be repeated.
    EXPECT_EQ(first->initiated, 1);
}

TEST_F(CoinsTest, AnAIBallTakesTheResourceAwayFromThePlayer) {
    FakeBall* ai = MakeBall(engine::Vec3(0, 0, 20), false);
    FakeBall* player = MakeBall(engine::Vec3(0, 0, -20));
    auto* grab = Spawn("templates/track/CoinGrabResource")->GetComponent<CoinGrabResource>();
    // The order matters: the AI ball touches first, so the player's later touch must find the
    // resource taken, although the player is just as near.
    grab->Grab(*ai);
    grab->Grab(*player);
    RunFor(2.f);
    EXPECT_EQ(ai->initiated, 1);
    EXPECT_EQ(ai->consumed, 1);
    EXPECT_EQ(player->initiated + player->consumed, 0);
}

TEST_F(CoinsTest, MagnetWidensThePickupSphereUntilItEnds) {
    auto* grab = Spawn("templates/track/CoinGrabResource")->GetComponent<CoinGrabResource>();
    grab->OnMagnetPowerInteraction(true, 14.f);
    EXPECT_FLOAT_EQ(grab->m_SphereCollider->radius(), 14.f);
    // The radius is passed again when the magnet ends, but the sphere must go back to the default
    // and not to this 14.
    grab->OnMagnetPowerInteraction(false, 14.f);
    EXPECT_FLOAT_EQ(grab->m_SphereCollider->radius(), CoinGrabResource::DEFAULT_PICKUP_RADIUS);
}

TEST_F(CoinsTest, CoinLineLaysOutItsPositionsAndPlacesOneResourceEach) {
    auto* line = Object("Line", engine::Vec3(0, 0, 100))->AddComponent<GrabConfig>();
    // With a straight curve, point i of 5 divisions lies at i / 5 of the way, times the multiplier
    // 10, in both z and y. Point 2 is therefore at 4 and point 5 at 10. Both ends are included,
    // which makes six points.
    line->Curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    line->DistanceMultiplier = 10.f;
    line->NumberOfObjects = 5;
    line->PlaceObjects();
    ASSERT_EQ(line->GrabObjectPositions.size(), 6u);
    EXPECT_NEAR(line->GrabObjectPositions[5].z, 10.f, 1e-4f);
    EXPECT_NEAR(line->GrabObjectPositions[5].y, 10.f, 1e-4f);
    EXPECT_NEAR(line->GrabObjectPositions[2].z, 4.f, 1e-4f);

    line->NumberOfObjects = 0;  // no divisions: only the start, and the layout ends
    line->PlaceObjects();
    // One position after the earlier six also shows that each layout replaces the old list instead
    // of adding to it.
    EXPECT_EQ(line->GrabObjectPositions.size(), 1u);
    // A negative count must end the layout just as zero does, leaving the start alone.
    line->NumberOfObjects = -3;
    line->PlaceObjects();
    EXPECT_EQ(line->GrabObjectPositions.size(), 1u);

    line->NumberOfObjects = 5;
    line->PlaceObjects();
    FakeBall* player = MakeBall(engine::Vec3(0.f));
    // No ball is handed over: Init has to find the player's ball itself, so the ball is made
    // before this call.
    line->Init(*Config());
    EXPECT_EQ(line->PlayerBall(), player);
    const auto placed = line->gameObject()->GetComponentsInChildren<CoinGrabResource>();
    ASSERT_EQ(placed.size(), 6u);
    for (size_t i = 0; i < placed.size(); ++i) {
        // Positions are compared in local space because the line itself stands at z 100. The
        // children must also come in the same order as the positions.
        const engine::Vec3 p = placed[i]->transform()->localPosition();
        EXPECT_NEAR(glm::length(p - line->GrabObjectPositions[i]), 0.f, 1e-4f) << i;
    }
}

TEST_F(CoinsTest, CoinLineWithoutATemplateForItsCurrencyPlacesNothing) {
    auto* line = Object("Line")->AddComponent<GrabConfig>();
    line->ResourceKey = Bindings::Currency::Star;
    // Two positions are set by hand, so an empty result comes from the missing template and not
    // from a line with nothing to place.
    line->GrabObjectPositions = {engine::Vec3(0.f), engine::Vec3(0, 0, 2)};
    line->Init(*Config());
    EXPECT_TRUE(line->gameObject()->GetComponentsInChildren<IGrabResource>().empty());
}

TEST_F(CoinsTest, HoopCoinCountFallsWithTheDistanceFromItsCentre) {
    // The cases sit on both sides of each limit. A distance of exactly 1 already falls to 7 and
    // exactly 3 to 5, while 20 shows that 5 is the floor.
    const std::pair<float, int> cases[] = {{0.f, 10}, {0.5f, 10}, {0.999f, 10}, {1.f, 7},
                                           {2.9f, 7}, {3.f, 5},   {20.f, 5}};
    for (const auto& [distance, coins] : cases)
        EXPECT_EQ(Hoop::CoinsForDistance(distance), coins) << distance;
}

TEST_F(CoinsTest, HoopBurstsCoinsThatCountAsTheyLeaveAndArriveAtThePlayer) {
    FakeBall* player = MakeBall(engine::Vec3(0, 0.5f, 10));
    engine::GameObject* go = Spawn("templates/track/Hoop");
    auto* hoop = go->GetComponent<Hoop>();
    FakeBall* passing = MakeBall(engine::Vec3(1.5f, 0, 0));  // 1.5 from the centre: 7 coins
    rt.Frame(1.f / 60);

    hoop->OnPlayerBallPassed(*passing);
    EXPECT_FALSE(hoop->IsUsable());
    EXPECT_FALSE(hoop->m_Collider->enabled());
    EXPECT_FALSE(hoop->m_HoopRenderer->activeSelf());
    // The burst runs on: one coin at once, then one every 0.05 s.
    EXPECT_EQ(CoinsInFlight(), 1u);
    // Coins leave at 0, 0.05, 0.10 and 0.15 s, which makes four by 0.16 s.
    RunFor(0.16f);
    EXPECT_EQ(CoinsInFlight(), 4u);
    // The seventh leaves at 0.30 s, so by 0.66 s the burst is over, yet no coin has arrived.
    RunFor(0.5f);
    EXPECT_EQ(CoinsInFlight(), 7u);
    // The coins fly to the player's ball, not to the ball that passed.
    EXPECT_EQ(player->initiated, 7);
    EXPECT_EQ(passing->initiated, 0);
    EXPECT_EQ(player->consumed, 0);

    // A second ball finds the hoop used up.
    hoop->OnPlayerBallPassed(*passing);
    hoop->OnAIBallHit(*passing);
    RunFor(2.f);
    EXPECT_EQ(player->initiated, 7);
    EXPECT_EQ(player->consumed, 7);
    EXPECT_EQ(CoinsInFlight(), 0u);
}

TEST_F(CoinsTest, HoopV2TakenByAnAIBallSpillsFiveAndSaysGood) {
    FakeBall* player = MakeBall(engine::Vec3(0, 0, 15));
    FakeBall* ai = MakeBall(engine::Vec3(0, 0, 0), false);
    CurrencyMover* mover = Mover();
    auto* hoop = Spawn("templates/track/HoopV2")->GetComponent<HoopV2>();
    hoop->CoinsToProvide = 12;
    hoop->HoopScaleMultiplier = 2.f;
    // Read before Init, which multiplies the ring's scale; read afterwards, it would already hold
    // the doubled value.
    const engine::Vec3 ringScale = hoop->m_HoopRenderer->transform()->localScale();
    hoop->Init();
    EXPECT_EQ(hoop->m_BoardCoinTM->text, "12");
    EXPECT_FLOAT_EQ(hoop->m_HoopRenderer->transform()->localScale().x, ringScale.x * 2.f);

    hoop->OnAIBallHit(*ai);
    EXPECT_EQ(hoop->m_RewardsText->text, "Good");
    // The text shows the hoop's full 12 even though an AI ball makes it spill only five.
    EXPECT_EQ(hoop->m_CoinCountText->text, "+12");
    RunFor(0.5f);
    EXPECT_EQ(player->initiated, 5);
    EXPECT_EQ(ai->initiated, 0);
    // The spilled coins come from the mover's pool, so this path needs a mover in the scene.
    EXPECT_EQ(CountActive(mover->m_Configs[0].PoolList), 5);
    // The AI ball has used the hoop up, so the player's pass must add nothing to the five.
    hoop->OnPlayerBallPassed(*player);
    RunFor(2.f);
    EXPECT_EQ(player->initiated, 5);
    EXPECT_EQ(player->consumed, 5);
}

TEST_F(CoinsTest, HoopV2PaysItsOwnCountToThePlayerWithACheer) {
    FakeBall* player = MakeBall(engine::Vec3(0, 0, 15));
    auto* hoop = Spawn("templates/track/HoopV2")->GetComponent<HoopV2>();
    hoop->CoinsToProvide = 12;
    hoop->Init();
    hoop->OnPlayerBallPassed(*player);
    const auto& words = hoop->m_Appreciations;
    // Any word from the list will do, so the test checks membership and not one fixed text.
    EXPECT_NE(std::find(words.begin(), words.end(), hoop->m_RewardsText->text), words.end());
    EXPECT_EQ(hoop->m_CoinCountText->text, "+12");
    // This test makes no mover, so the player's payout must work without one. All twelve count
    // before the later wait lets them arrive.
    RunFor(0.7f);
    EXPECT_EQ(player->initiated, 12);
    RunFor(2.5f);
    EXPECT_EQ(player->consumed, 12);
}

TEST_F(CoinsTest, SpillPutsCoinsOutATenthApartAndTheyReturnToThePool) {
    FakeBall* player = MakeBall(engine::Vec3(0, 0, 5));
    CurrencyMover* mover = Mover();
    const auto& pool = mover->m_Configs[0].PoolList;
    ASSERT_EQ(pool.size(), static_cast<size_t>(CurrencyMover::POOL_SIZE));
    EXPECT_EQ(CountActive(pool), 0);

    mover->SpawnCoinsAt(Bindings::Currency::Coin, engine::Vec3(0, 2, 0), 10);
    // The first coin leaves inside the call itself, before any frame has run.
    EXPECT_EQ(player->initiated, 1);
    // Departures at 0, 0.1, 0.2, 0.3 and 0.4 s give five by 0.45 s. The tenth follows at 0.9 s,
    // inside the next run.
    RunFor(0.45f, 0.01f);
    EXPECT_EQ(player->initiated, 5);
    EXPECT_EQ(player->consumed, 0);  // the first waits 0.9 s after its kick
    RunFor(0.6f, 0.01f);
    EXPECT_EQ(player->initiated, 10);
    RunFor(1.5f, 0.01f);
    EXPECT_EQ(player->initiated, 10);
    EXPECT_EQ(player->consumed, 10);
    EXPECT_EQ(CountActive(pool), 0);
    // Pooled coins are used again, so each must come back at full scale or the next spill would
    // start with the wrong size.
    for (const auto& item : pool) EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.f);
}

TEST_F(CoinsTest, ExhaustedPoolEndsTheSpillEarlyAndUnknownCurrenciesAreRefused) {
    FakeBall* player = MakeBall(engine::Vec3(0, 0, 20000));  // no flight ends during the test
    CurrencyMover* mover = Mover();
    // Two spills of 40 run side by side and ask for 80 coins. Each needs 3.9 s to put out its
    // last, so 4.5 s is enough for both to finish or run dry.
    mover->SpawnCoinsAt(Bindings::Currency::Coin, engine::Vec3(0.f), 40);
    mover->SpawnCoinsAt(Bindings::Currency::Coin, engine::Vec3(0.f), 40);
    mover->SpawnCoinsAt(Bindings::Currency::Star, engine::Vec3(0.f), 3);
    mover->MoveObjectToCanvas(Bindings::Currency::Star, engine::Vec3(0.f), 3);
    EXPECT_EQ(mover->GetCurrencyTemplateToBeSpawned(Bindings::Currency::Star), nullptr);
    EXPECT_EQ(mover->GetObjectFromPool(Bindings::Currency::Star), nullptr);
    RunFor(4.5f, 0.05f);
    // The count stops at the pool size, and the refused Star requests add nothing to it.
    EXPECT_EQ(player->initiated, CurrencyMover::POOL_SIZE);
}

TEST_F(CoinsTest, CounterFlightWaitsOnlyAfterEveryThirdItem) {
    CurrencyMover* mover = Mover();
    const auto& pool = mover->m_Configs[0].PoolList;
    mover->m_Configs[0].UIPanelImage = Object("Icon", engine::Vec3(600, 100, 0))->transform();
    mover->MoveObjectToCanvas(Bindings::Currency::Coin, engine::Vec3(0.f), 7);
    // The first item leaves within the call and the flight then waits a frame. Three more leave in
    // each following frame, giving 1, 4 and 7.
    EXPECT_EQ(CountActive(pool), 1);
    rt.Frame(1.f / 60);
    EXPECT_EQ(CountActive(pool), 4);
    rt.Frame(1.f / 60);
    EXPECT_EQ(CountActive(pool), 7);
}

TEST_F(CoinsTest, SceneSwitchStopsAFlightButTheCoinStillCounts) {
    // The screen manager is fetched from the framework, so the framework must be booted first.
    BootFramework();
    auto* screens = Vexlo::Tech::VexloSDK::Instance()->GetManager<Vexlo::Tech::ScreenManager>();
    ASSERT_NE(screens, nullptr);
    FakeBall* player = MakeBall(engine::Vec3(0, 0, 30));
    engine::GameObject* coin = Spawn("templates/track/FlyingCoin");
    // Without gravity a stopped coin stays exactly where it is, which the exact position
    // comparison below relies on.
    coin->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* flight = coin->GetComponent<CoinTraversal>();
    flight->StartLerpingAfter(0.1f, nullptr, true);
    // The coin counts when the flight is ordered, before its 0.1 s delay has passed. That is why
    // stopping it later loses nothing.
    EXPECT_EQ(player->initiated, 1);
    RunFor(0.15f);
    EXPECT_TRUE(flight->IsFollowing());

    // The event is raised directly, so the flight's reaction is tested without loading another
    // scene.
    screens->OnBeforeSwitchScene.Invoke();
    EXPECT_FALSE(flight->IsFollowing());
    const engine::Vec3 stopped = coin->transform()->position();
    RunFor(0.5f);
    EXPECT_EQ(coin->transform()->position(), stopped);
    EXPECT_EQ(player->initiated, 1);
    EXPECT_EQ(player->consumed, 0);
}

TEST_F(CoinsTest, FlightToAGivenBallKeepsItsCallbackAndSkipsDestruction) {
    FakeBall* ai = MakeBall(engine::Vec3(0, 0, 10), false);
    engine::GameObject* coin = Spawn("templates/track/FlyingCoin");
    engine::Ref<engine::GameObject> alive(coin);
    coin->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* flight = coin->GetComponent<CoinTraversal>();
    int arrivals = 0;
    // This first order only leaves its callback behind: its 5 s delay is far longer than the test
    // runs.
    flight->StartLerpingAfter(
        5.f, [&] { ++arrivals; }, false);  // no player ball: nobody counts
    // The second order replaces the delay and the target but passes no callback. An arrival count
    // of 1 therefore shows that the earlier callback was kept.
    flight->StartLerpingAfterWithTaget(0.f, *ai, false);
    RunFor(0.5f);
    EXPECT_EQ(ai->initiated, 1);
    EXPECT_EQ(ai->consumed, 1);
    EXPECT_EQ(arrivals, 1);
    // Both orders pass false as their last argument, so the coin object must outlive its arrival.
    EXPECT_TRUE(alive);
}
