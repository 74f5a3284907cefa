// What balls, hooks and the AI read from each track obstacle, and how the obstacles react to
// hooks: the flags table, the event bus order, bombs, glass walls, hangers and trampolines.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/BeltInteraction.h"
#include "game/track/Bomb.h"
#include "game/track/GlassWall.h"
#include "game/track/Hanger.h"
#include "game/track/HingeWheel.h"
#include "game/track/Hoop.h"
#include "game/track/HoopV2.h"
#include "game/track/ObstacleEventBus.h"
#include "game/track/RBObstacle.h"
#include "game/track/RedWall.h"
#include "game/track/Trampoline.h"
#include "game/track/WallGap.h"
#include "tests/game/track/TrackFixture.h"

namespace {

// Own: the obstacle's transform; Field: the transform the obstacle names; None: no point.
enum class Point { Own, Field };

// One obstacle kind with the answers expected from it. The factory decides which field receives
// the point, since the kinds name that field differently.
struct FlagRow {
    const char* name;
    // Adds the obstacle to `go` and points its AI field (if any) at `point`.
    std::function<IObstacle*(engine::GameObject& go, engine::Transform* point)> make;
    bool canAIAttach, shouldAIAvoid;
    // Point::Field expects the very transform that was handed to the factory, Point::Own the
    // transform of the object that carries the obstacle.
    Point aiPoint;
    bool canBreakHook, canHookLatch;
};

// Lets the generic lambdas below write Add<Hoop>(go). Calling the member template directly on
// their deduced parameter would need the extra template keyword.
template <class T>
T* Add(engine::GameObject& go) {
    return go.AddComponent<T>();
}

// The values follow the field order: AI attach, AI avoid, aim point, break hook, hook latch. Only
// the trampoline breaks hooks in this table, and the kinds a hook can latch onto are the last four
// rows.
const FlagRow FLAG_ROWS[] = {
    {"Hoop",
     [](auto& go, auto* p) {
         auto* o = Add<Hoop>(go);
         o->m_AIInteractionPoint = p;
         return o;
     },
     true, false, Point::Field, false, false},
    {"HoopV2",
     [](auto& go, auto* p) {
         auto* o = Add<HoopV2>(go);
         o->m_AIInteractionPoint = p;
         return o;
     },
     true, false, Point::Field, false, false},
    {"Trampoline", [](auto& go, auto*) { return Add<Trampoline>(go); }, false, false, Point::Own, true,
     false},
    {"Bomb", [](auto& go, auto*) { return Add<Bomb>(go); }, false, true, Point::Own, false, false},
    {"GlassWall",
     [](auto& go, auto* p) {
         // The wall's break flag is left at its default here, which is why this row expects false.
         // The set case has a test of its own.
         auto* o = Add<GlassWall>(go);
         o->m_AIInteractionPoint = p;
         return o;
     },
     true, false, Point::Field, false, false},
    {"RedWall",
     [](auto& go, auto* p) {
         auto* o = Add<RedWall>(go);
         // The wall asks the AI to avoid it but still names a point: the aim goes to the gap and
         // not to the wall itself.
         o->m_GapPoint = p;
         return o;
     },
     false, true, Point::Field, false, false},
    {"WallGap",
     [](auto& go, auto* p) {
         auto* o = Add<WallGap>(go);
         o->m_CenterGapPoint = p;
         return o;
     },
     true, false, Point::Field, false, false},
    {"BeltInteraction",
     [](auto& go, auto* p) {
         auto* o = Add<BeltInteraction>(go);
         o->m_HookPoint = p;
         return o;
     },
     true, false, Point::Field, false, true},
    {"HingeWheel",
     [](auto& go, auto* p) {
         auto* o = Add<HingeWheel>(go);
         // The wheel's transform serves as the aim point, so the AI aims at the turning part and
         // not at the object holding it.
         o->m_Wheel = p;
         return o;
     },
     true, false, Point::Field, false, true},
    {"Hanger", [](auto& go, auto*) { return Add<Hanger>(go); }, true, false, Point::Own, false, true},
    {"RBObstacle",
     [](auto& go, auto* p) {
         auto* o = Add<RBObstacle>(go);
         o->m_AIInteractionPoint = p;
         return o;
     },
     true, false, Point::Field, false, true},
};

}  // namespace

TEST_F(TrackTest, EveryObstacleReportsItsFlagsAndAimPoint) {
    for (const FlagRow& row : FLAG_ROWS) {
        SCOPED_TRACE(row.name);
        engine::GameObject* go = Object(row.name);
        engine::Transform* point = Object("Point", engine::Vec3(1, 2, 3))->transform();
        IObstacle* o = row.make(*go, point);
        EXPECT_EQ(o->CanAIAttach(), row.canAIAttach);
        EXPECT_EQ(o->ShouldAIAvoid(), row.shouldAIAvoid);
        // Compares addresses, so answering with a different transform fails even if it lies at the
        // same place.
        EXPECT_EQ(o->GetAIInteractionPoint(), row.aiPoint == Point::Own ? go->transform() : point);
        EXPECT_EQ(o->CanBreakHook(), row.canBreakHook);
        EXPECT_EQ(o->CanHookLatch(), row.canHookLatch);
        // Has no column in the table because none of these kinds may shorten the rope.
        EXPECT_FALSE(o->ShouldShortenRope());
    }
}

TEST_F(TrackTest, GlassWallBreaksTheHookOnlyWhenItIsSetTo) {
    auto* wall = Object("Wall")->AddComponent<GlassWall>();
    EXPECT_FALSE(wall->CanBreakHook());
    wall->m_CanBreakHook = true;
    // Only the field changed since the first check, so the flag is read at each call and not fixed
    // when the component is added.
    EXPECT_TRUE(wall->CanBreakHook());
}

TEST_F(TrackTest, EventBusForwardsFlagsAndCallsTheRealObstacleFirst) {
    std::vector<std::string> log;
    // All recorders write into one log, so the order of calls across different objects can be
    // compared. The object's name becomes the prefix of its entries.
    auto make = [&](const char* name) {
        auto* o = Object(name)->AddComponent<RecordingObstacle>();
        o->log = &log;
        return o;
    };
    RecordingObstacle* real = make("Real");
    RecordingObstacle* a = make("A");
    RecordingObstacle* b = make("B");
    auto* bus = Object("Bus")->AddComponent<ObstacleEventBus>();
    bus->m_RealObstacle = real;
    bus->m_OptionalObstacles = {a, b};

    EXPECT_TRUE(bus->CanAIAttach());
    EXPECT_TRUE(bus->ShouldAIAvoid());
    // The three recorders differ by their transforms, so this shows that the answer comes from the
    // real obstacle and not from an optional one.
    EXPECT_EQ(bus->GetAIInteractionPoint(), real->transform());
    EXPECT_TRUE(bus->CanBreakHook());
    EXPECT_FALSE(bus->CanHookLatch());
    EXPECT_TRUE(bus->ShouldShortenRope());

    FakeBall* ball = MakeBall(engine::Vec3(0.f));
    bus->OnHookLatch(*ball);
    EXPECT_EQ(log, (std::vector<std::string>{"Real.OnHookLatch", "A.OnHookLatch", "B.OnHookLatch"}));

    // Without its real obstacle the bus reports nothing and calls nobody.
    log.clear();
    // The optional obstacles stay set, so the empty log below shows that they too are skipped
    // without a real one.
    bus->m_RealObstacle = nullptr;
    EXPECT_FALSE(bus->CanAIAttach());
    // No point at all is expected, not the bus's own transform, so callers have to handle null.
    EXPECT_EQ(bus->GetAIInteractionPoint(), nullptr);
    bus->OnHookLatch(*ball);
    EXPECT_TRUE(log.empty());
}

TEST_F(TrackTest, HookSetsTheBombOffAndItIsGone) {
    engine::GameObject* go = Object("Bomb");
    auto* bomb = go->AddComponent<Bomb>();
    // The reference turns false once the object is destroyed, so the test can ask about it later
    // without touching the raw pointer.
    engine::Ref<engine::GameObject> alive(go);
    FakeBall* ball = MakeBall(engine::Vec3(0.f));

    bomb->OnHookLatch(*ball);
    EXPECT_TRUE(bomb->HasDetonated());
    // The bomb is switched off at once but destroyed only by the next frame, so the raw pointer
    // may still be read here and not after rt.Frame.
    EXPECT_FALSE(go->activeSelf());
    rt.Frame(1.f / 60);
    EXPECT_FALSE(alive);
    // A sum of zero means that none of the ball's three counters moved, so a bomb pays out
    // nothing.
    EXPECT_EQ(ball->initiated + ball->consumed + ball->collected, 0);
}

TEST_F(TrackTest, HookShattersTheGlassWallAndItsShardsFall) {
    engine::GameObject* go = Object("Wall");
    auto* wall = go->AddComponent<GlassWall>();
    engine::GameObject* single = Object("Single");
    engine::GameObject* broken = Object("Broken");
    // Starts hidden, as in an intact wall, so the swap of the two models is visible in both
    // directions.
    broken->SetActive(false);
    wall->m_SingleWall = single;
    wall->m_BrokenWall = broken;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* shard = Object("Shard");
        shard->AddComponent<engine::SphereCollider>();
        auto* rb = shard->AddComponent<engine::Rigidbody>();
        // The shards are held in place until the break releases them. Starting them loose would
        // let the last check pass without any break.
        rb->SetIsKinematic(true);
        wall->m_Pieces.push_back(rb);
    }

    wall->OnHookLatch(*MakeBall(engine::Vec3(0.f)));
    EXPECT_TRUE(wall->IsWallBroken());
    EXPECT_FALSE(single->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    for (const auto& piece : wall->m_Pieces) EXPECT_FALSE(piece->isKinematic());
}

TEST_F(TrackTest, BreakingWithoutTearingLeavesTheShardsInPlace) {
    auto* wall = Object("Wall")->AddComponent<GlassWall>();
    engine::GameObject* shard = Object("Shard");
    shard->AddComponent<engine::SphereCollider>();
    auto* rb = shard->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    wall->m_Pieces.push_back(rb);
    // False breaks the wall without releasing its shards: the state changes, yet the body stays
    // kinematic. Neither wall model is set here, so the call must also work without them.
    wall->BreakWall(false);
    EXPECT_TRUE(wall->IsWallBroken());
    EXPECT_TRUE(rb->isKinematic());
}

TEST_F(TrackTest, ClosingAHangersHelperMovesItsCubeToHookAvoid) {
    auto* hanger = Object("Hanger")->AddComponent<Hanger>();
    engine::GameObject* helper = Object("Helper");
    hanger->AIHelper = helper;
    hanger->CloseAIHelper();  // no cube: only the helper closes
    EXPECT_FALSE(helper->activeSelf());

    engine::GameObject* cube = Object("Cube");
    // Starts on another layer than the expected one, so the check below cannot pass unless the
    // call moves the cube.
    cube->SetLayer(Vexlo::Tech::PhysicsLayer::INTERACTABLE);
    hanger->m_HangingCube = cube;
    // The helper is already closed by the first call, so this also shows that closing it again
    // still handles the cube.
    hanger->CloseAIHelper();
    EXPECT_EQ(cube->layer(), Vexlo::Tech::PhysicsLayer::HOOK_AVOID);
}

// The direction is the pad's up, or up plus forward with the world z part divided by 1.5. It is
// not normalized: the turned pad gives (1, 1, 0), which is longer than 1, so a forward jump does
// not lose height.
TEST_F(TrackTest, TrampolineThrowsAlongUpOrUpAndForwardWithTheZPushCut) {
    struct Case {
        const char* name;
        engine::Vec3 euler;
        bool forward;
        engine::Vec3 direction;
    };
    const Case cases[] = {
        {"flat, straight up", {0, 0, 0}, false, {0, 1, 0}},
        {"flat, forward", {0, 0, 0}, true, {0, 1, 1.f / 1.5f}},
        // Turned 90 degrees about y: forward is world +x, which is not cut.
        {"turned, forward", {0, 90, 0}, true, {1, 1, 0}},
        // Tilted 90 degrees about x: up is world +z (cut only with m_JumpForward), forward is -y.
        {"tilted, straight up", {90, 0, 0}, false, {0, 0, 1}},
        {"tilted, forward", {90, 0, 0}, true, {0, -1, 1.f / 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* pad = Object("Pad");
        pad->transform()->SetEulerAngles(c.euler);
        auto* t = pad->AddComponent<Trampoline>();
        t->m_JumpForward = c.forward;
        t->m_JumpForce = 30.f;
        const engine::Vec3 d = t->JumpDirection();
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f);
        EXPECT_NEAR(d.z, c.direction.z, 1e-5f);

        // The ball's velocity is replaced, not added to.
        engine::GameObject* ballGo = Object("Body");
        ballGo->AddComponent<engine::SphereCollider>();
        auto* body = ballGo->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Every axis starts with a speed of its own, so any part of the old velocity that survived
        // the jump would show in the result.
        body->SetVelocity(engine::Vec3(5, -7, 9));
        t->JumpBody(*body);
        // The force acts as an impulse, so velocity times mass gives it back whatever the mass is.
        // Flat and forward, that is 30 along y and 30 / 1.5 = 20 along z.
        const engine::Vec3 v = body->velocity() * body->mass();
        EXPECT_NEAR(v.x, c.direction.x * 30.f, 1e-3f);
        EXPECT_NEAR(v.y, c.direction.y * 30.f, 1e-3f);
        EXPECT_NEAR(v.z, c.direction.z * 30.f, 1e-3f);
    }
}
