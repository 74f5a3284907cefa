// A trigger carried by a body that stands still beside static pieces (a coin on the track): the
// step does not look at such pairs again while neither side moves, so what changes one of them
// must still bring its enter and its exit, and a standing overlap keeps its stays.
#include "PhysicsFixture.h"

#include <functional>

#include "engine/physics/BulletHeap.h"
#include "engine/physics/FixedJoint.h"

#define ALLOCATION_COUNTER_READ_ONLY
#include "tests/support/AllocationCounter.h"

using namespace physics_test;

using StandingTrigger = PhysicsFixture;

namespace {
// Counts without a log line (a line is a heap string).
class BeamReached : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};
}  // namespace

TEST_F(StandingTrigger, EveryWayAPairStartsOrEndsIsHeardWhileTheTriggerStands) {
    Physics::SetGravity(Vec3(0));
    GameObject* coin = Object("Coin", Vec3(0.f));
    Body(coin, true);
    SphereCollider* reach = Sphere(coin, 1.f);
    reach->SetIsTrigger(true);
    Listen(coin);
    GameObject* roof = Object("Roof", Vec3(0.f, 0.f, 5.f));
    BoxCollider* roofBox = Box(roof, Vec3(1.f));
    Listen(roof);
    Steps(60);  // long enough for anything kept from the first steps to have gone stale
    ASSERT_TRUE(log.empty()) << log.front();

    struct Change {
        const char* what;
        std::function<void()> in, out;
    };
    const Change changes[] = {
        {"the piece moves", [&] { roof->transform()->SetPosition(Vec3(0.f, 0.f, 1.2f)); },
         [&] { roof->transform()->SetPosition(Vec3(0.f, 0.f, 5.f)); }},
        {"the body carrying the trigger moves", [&] { coin->transform()->SetPosition(Vec3(0.f, 0.f, 3.8f)); },
         [&] { coin->transform()->SetPosition(Vec3(0.f)); }},
        {"the trigger grows and shrinks", [&] { coin->transform()->SetLocalScale(Vec3(5.f)); },
         [&] { coin->transform()->SetLocalScale(Vec3(1.f)); }},
        {"the trigger's radius changes", [&] { reach->SetRadius(5.f); }, [&] { reach->SetRadius(1.f); }},
        {"the piece's size changes", [&] { roofBox->SetSize(Vec3(9.f)); }, [&] { roofBox->SetSize(Vec3(1.f)); }},
        {"the piece comes and goes", [&] {
             roof->SetActive(false);
             Steps(5);
             roof->transform()->SetPosition(Vec3(0.f, 0.f, 1.2f));
             roof->SetActive(true);
         },
         [&] {
             roof->SetActive(false);
             Steps(5);
             roof->transform()->SetPosition(Vec3(0.f, 0.f, 5.f));
             roof->SetActive(true);
         }},
        // Last: the pair lives on throughout (the boxes still meet by the sphere's corner).
        {"the piece edges in and out by a corner", [&] {
             roof->transform()->SetPosition(Vec3(0.9f, 0.9f, 1.4f));
             Steps(5);
             roof->transform()->SetPosition(Vec3(0.9f, 0.9f, 1.f));
         },
         [&] { roof->transform()->SetPosition(Vec3(0.9f, 0.9f, 1.4f)); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.in();
        Steps(30);
        EXPECT_EQ(Count("Coin.TriggerEnter Roof"), 1);
        EXPECT_EQ(Count("Roof.TriggerEnter Coin"), 1);
        EXPECT_EQ(Count("Coin.TriggerStay Roof"), 29);
        log.clear();
        c.out();
        Steps(30);
        EXPECT_EQ(Count("Coin.TriggerExit Roof"), 1);  // a piece switched off hears no exit itself
        EXPECT_EQ(Count("Coin.TriggerStay Roof"), 0);
    }
}

// The same for a kinematic body's own solid shapes standing in a static trigger (coins resting in
// a racer's cue): a body of two shapes, so a child moves on the body without the body moving.
TEST_F(StandingTrigger, EveryWayAKinematicBodysShapeComesOrGoesIsHeard) {
    Physics::SetGravity(Vec3(0));
    GameObject* cue = Object("Cue", Vec3(0.f, 0.f, 5.f));
    Box(cue, Vec3(1.f))->SetIsTrigger(true);
    Listen(cue);
    GameObject* coin = Object("Coin", Vec3(0.f));
    Body(coin, true);
    Sphere(coin, 0.5f);
    GameObject* edge = Object("Edge", Vec3(0.f, 0.f, 1.f));
    edge->transform()->SetParent(coin->transform());
    SphereCollider* edgeBall = Sphere(edge, 0.5f);
    Steps(60);
    ASSERT_TRUE(log.empty()) << log.front();

    struct Change {
        const char* what;
        std::function<void()> in, out;
    };
    const Change changes[] = {
        {"the body moves", [&] { coin->transform()->SetPosition(Vec3(0.f, 0.f, 3.5f)); },
         [&] { coin->transform()->SetPosition(Vec3(0.f)); }},
        {"a shape moves on the body", [&] { edge->transform()->SetLocalPosition(Vec3(0.f, 0.f, 4.5f)); },
         [&] { edge->transform()->SetLocalPosition(Vec3(0.f, 0.f, 1.f)); }},
        {"a shape grows and shrinks", [&] { edgeBall->SetRadius(3.8f); }, [&] { edgeBall->SetRadius(0.5f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.in();
        Steps(30);
        EXPECT_EQ(Count("Cue.TriggerEnter Edge"), 1);
        EXPECT_EQ(Count("Cue.TriggerStay Edge"), 29);
        log.clear();
        c.out();
        Steps(30);
        EXPECT_EQ(Count("Cue.TriggerExit Edge"), 1);
        EXPECT_EQ(Count("Cue.TriggerStay Edge"), 0);
    }
}

// A kinematic body standing still is not placed again in Bullet each step: its pairs with the
// triggers it stands in are then not looked at again (the coins resting on a scraper board).
TEST_F(StandingTrigger, AKinematicBodyStandingStillKeepsItsBulletPose) {
    GameObject* coin = Object("Coin", Vec3(0.f));
    Rigidbody* body = Body(coin, true);
    Sphere(coin, 0.5f);
    Steps(2);
    const int standing = body->body()->getUpdateRevisionInternal();
    Steps(20);
    EXPECT_EQ(body->body()->getUpdateRevisionInternal(), standing);
    coin->transform()->SetPosition(Vec3(0.f, 1.f, 0.f));
    Steps(1);
    EXPECT_NE(body->body()->getUpdateRevisionInternal(), standing);
    EXPECT_EQ(body->body()->getWorldTransform().getOrigin().y(), 1.f);
}

// An aimed hook grows and shrinks at every shot: its trigger keeps its Bullet shape and object,
// and the broadphase proxy and tree node of each re-entry into the world are blocks the last
// one gave back, so nothing reaches the heap.
TEST_F(StandingTrigger, AScaledTriggerKeepsItsShapeAndObject) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocation counting needs the plain allocator";
    ASSERT_TRUE(BulletHeap::Installed()) << "Bullet reaches the heap uncounted";
    GameObject* hook = Object("Hook", Vec3(0.f));
    Body(hook, true);
    SphereCollider* reach = Sphere(hook, 0.5f);
    reach->SetIsTrigger(true);
    Steps(2);
    const btCollisionShape* shape = reach->shape();
    const btCollisionObject* object = reach->collisionObject();
    const allocation_counter::Scope scope;
    constexpr int RESIZES = 10;
    for (int i = 0; i < RESIZES; ++i) {
        hook->transform()->SetLocalScale(Vec3(i % 2 ? 1.f : 3.f));
        Steps(1);
    }
    const long allocations = scope.count();
    EXPECT_EQ(reach->shape(), shape);
    EXPECT_EQ(reach->collisionObject(), object);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(reach->bounds().max.x, 0.5f);  // the last scale is 1
}

// The player's hook through whole shots: grown while aiming, flown out as a kinematic trigger,
// welded to a beam as a solid dynamic body, let go and shrunk again. Every switch takes its
// objects out of the world and puts them back (trigger and solid are different Bullet objects,
// kinematic and dynamic a rebuilt body); from the second shot on, all of that is memory the
// shot before gave back.
TEST_F(StandingTrigger, AHookThatLatchesAndLetsGoReachesNoHeapOnceWarm) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocation counting needs the plain allocator";
    ASSERT_TRUE(BulletHeap::Installed()) << "Bullet reaches the heap uncounted";
    Physics::SetGravity(Vec3(0.f, -9.81f, 0.f));
    GameObject* beam = Object("Beam", Vec3(0.f, 6.f, 0.f));
    Box(beam, Vec3(6.f, 1.f, 1.f));
    GameObject* hook = Object("Hook", Vec3(0.f));
    Rigidbody* body = Body(hook, true);
    SphereCollider* reach = Sphere(hook, 0.25f);
    reach->SetIsTrigger(true);
    auto* weld = hook->AddComponent<FixedJoint>();
    auto* reached = hook->AddComponent<BeamReached>();
    auto shot = [&] {
        for (int i = 0; i < 5; ++i) {  // aiming: the hook grows with the drag
            hook->transform()->SetLocalScale(Vec3(1.f + 0.5f * static_cast<float>(i)));
            Steps(1);
        }
        hook->transform()->SetLocalScale(Vec3(1.f));
        for (float y = 0.f; y <= 5.5f; y += 0.5f) {  // the flight up into the beam's underside
            body->MovePosition(Vec3(0.f, y, 0.f));
            Steps(1);
        }
        reach->SetIsTrigger(false);  // latched
        weld->SetConnectedBody(nullptr);
        body->SetIsKinematic(false);
        Steps(20);
        reach->SetIsTrigger(true);  // let go, back at the ball
        body->SetIsKinematic(true);
        body->SetPosition(Vec3(0.f));
        hook->transform()->SetPosition(Vec3(0.f));
        Steps(2);
    };
    shot();
    ASSERT_EQ(reached->enters, 1);
    const allocation_counter::Scope scope;
    for (int i = 0; i < 4; ++i) shot();
    const long allocations = scope.count();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(reached->enters, 5);  // each flight really reached the beam
}
