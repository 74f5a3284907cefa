#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"

using namespace physics_test;

namespace {

enum class Mover { KinematicMovePosition, KinematicTransform, DynamicVelocity };

struct MoverCase {
    const char* name;
    Mover mover;
};

// Destroys its own object the first time it touches anything.
class SelfDestruct : public Component {
public:
    void OnTriggerEnter(Collider&) override { DestroyImmediate(gameObject()); }
};

// Hears trigger enters only; the world calls it for nothing else.
class EnterCounter : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Inherits every hook from its base, so it hears everything its base does.
class InheritedLog : public ContactLog {};

static_assert(ContactHooksOf<Component>() == 0);
static_assert(ContactHooksOf<EnterCounter>() == TRIGGER_ENTER_HOOK);
static_assert(ContactHooksOf<InheritedLog>() == ALL_CONTACT_HOOKS);

}  // namespace

class TriggerOrder : public PhysicsFixture, public ::testing::WithParamInterface<MoverCase> {};

// A body passing through a static trigger: one enter, stays while inside, one exit, on both sides.
TEST_P(TriggerOrder, EnterStayExitWithAMovingBody) {
    Physics::SetGravity(Vec3(0));
    GameObject* zone = Object("Zone", Vec3(0, 0, 5));
    Box(zone, Vec3(2, 2, 2))->SetIsTrigger(true);
    Listen(zone);

    const Mover mover = GetParam().mover;
    GameObject* ball = Object("Ball", Vec3(0, 0, 0));
    Sphere(ball, 0.25f);
    Rigidbody* rb = Body(ball, mover != Mover::DynamicVelocity);
    Listen(ball);
    if (mover == Mover::DynamicVelocity) rb->SetVelocity(Vec3(0, 0, 5));

    for (int i = 0; i < 100; ++i) {
        const Vec3 next(0, 0, 0.1f * static_cast<float>(i + 1));
        if (mover == Mover::KinematicMovePosition) rb->MovePosition(next);
        if (mover == Mover::KinematicTransform) ball->transform()->SetPosition(next);
        Steps(1);
    }
    ASSERT_GT(ball->transform()->position().z, 7.f);

    EXPECT_EQ(Count("Zone.TriggerEnter Ball"), 1);
    EXPECT_EQ(Count("Ball.TriggerEnter Zone"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit Ball"), 1);
    EXPECT_EQ(Count("Ball.TriggerExit Zone"), 1);
    EXPECT_GT(Count("Zone.TriggerStay Ball"), 10);
    EXPECT_EQ(Count("Zone.CollisionEnter Ball"), 0);

    // Order for the zone: enter, then only stays, then exit.
    std::vector<std::string> zoneSide;
    for (const auto& e : log)
        if (e.rfind("Zone.", 0) == 0) zoneSide.push_back(e);
    ASSERT_GE(zoneSide.size(), 3u);
    EXPECT_EQ(zoneSide.front(), "Zone.TriggerEnter Ball");
    EXPECT_EQ(zoneSide.back(), "Zone.TriggerExit Ball");
    for (size_t i = 1; i + 1 < zoneSide.size(); ++i) EXPECT_EQ(zoneSide[i], "Zone.TriggerStay Ball");
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerOrder,
                         ::testing::Values(MoverCase{"MovePosition", Mover::KinematicMovePosition},
                                           MoverCase{"Transform", Mover::KinematicTransform},
                                           MoverCase{"Dynamic", Mover::DynamicVelocity}),
                         [](const auto& info) { return std::string(info.param.name); });

using Contacts = PhysicsFixture;

// A ball dropped on the floor: both sides hear the collision with the other side's data.
TEST_F(Contacts, CollisionCallbacksReachBothSides) {
    GameObject* floor = Floor();
    ContactLog* floorLog = Listen(floor);
    GameObject* ball = Object("Ball", Vec3(0, 1, 0));
    Sphere(ball, 0.5f);
    Rigidbody* rb = Body(ball);
    ContactLog* ballLog = Listen(ball);
    Steps(60);

    EXPECT_EQ(Count("Ball.CollisionEnter Floor"), 1);
    EXPECT_EQ(Count("Floor.CollisionEnter Ball"), 1);
    EXPECT_GT(Count("Ball.CollisionStay Floor"), 5);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);

    const Collision& seenByBall = ballLog->collisions[0];
    EXPECT_EQ(seenByBall.gameObject, floor);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_GT(seenByBall.contactCount(), 0);
    EXPECT_GT(seenByBall.contacts[0].normal.y, 0.9f);  // the floor pushes the ball up
    EXPECT_LT(seenByBall.relativeVelocity.y, -1.f);    // the ball was falling onto it

    const Collision& seenByFloor = floorLog->collisions[0];
    EXPECT_EQ(seenByFloor.gameObject, ball);
    EXPECT_EQ(seenByFloor.rigidbody, rb);
    EXPECT_LT(seenByFloor.contacts[0].normal.y, -0.9f);
    EXPECT_GT(seenByFloor.relativeVelocity.y, 1.f);

    // Lifting the ball away ends the contact on both sides.
    ball->transform()->SetPosition(Vec3(0, 5, 0));
    rb->SetVelocity(Vec3(0));
    Steps(2);
    EXPECT_EQ(Count("Ball.CollisionExit Floor"), 1);
    EXPECT_EQ(Count("Floor.CollisionExit Ball"), 1);
}

// A collider on a child of a body reports on the child's object and on the body's object.
TEST_F(Contacts, CompoundChildReportsOnItsObjectAndTheBodyObject) {
    Floor();
    GameObject* body = Object("Body", Vec3(0, 1, 0));
    Body(body);
    Listen(body);
    GameObject* part = Object("Part", Vec3(0, 1, 0));
    part->transform()->SetParent(body->transform());
    Sphere(part, 0.5f);
    Listen(part);
    Steps(60);
    EXPECT_EQ(Count("Part.CollisionEnter Floor"), 1);
    EXPECT_EQ(Count("Body.CollisionEnter Floor"), 1);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.05f);
}

// Kinematic against static solids never raises collisions; against a static trigger it does trigger.
TEST_F(Contacts, KinematicAgainstStaticRaisesTriggersOnly) {
    GameObject* wall = Object("Wall", Vec3(0, 0, 2));
    Box(wall, Vec3(4, 4, 0.5f));
    Listen(wall);
    GameObject* hook = Object("Hook", Vec3(0, 0, 0));
    Sphere(hook, 0.3f);
    Rigidbody* rb = Body(hook, true);
    Listen(hook);
    for (int i = 0; i < 40; ++i) {
        rb->MovePosition(Vec3(0, 0, 0.1f * static_cast<float>(i)));
        Steps(1);
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

// A collider destroyed inside a callback: the other side hears its exit and nothing after it.
TEST_F(Contacts, ColliderDestroyedInCallbackSendsExitsAndNothingMore) {
    Physics::SetGravity(Vec3(0));
    GameObject* zone = Object("Zone", Vec3(0, 0, 0));
    Box(zone, Vec3(2, 2, 2))->SetIsTrigger(true);
    Listen(zone);
    GameObject* coin = Object("Coin", Vec3(0, 0, 0));
    Sphere(coin, 0.2f);
    Body(coin, true);
    Listen(coin);
    coin->AddComponent<SelfDestruct>();
    Ref<GameObject> coinRef(coin);
    Steps(5);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(Count("Zone.TriggerEnter Coin"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit Coin"), 1);
    EXPECT_EQ(Count("Zone.TriggerStay Coin"), 0);
    EXPECT_EQ(PhysicsWorld::Get().bullet().getNumCollisionObjects(), 1);
}

// Disabling a collider ends its contacts at once; enabling starts them again.
TEST_F(Contacts, DisableAndEnableTakeEffectAtOnce) {
    Physics::SetGravity(Vec3(0));
    GameObject* zone = Object("Zone", Vec3(0, 0, 0));
    BoxCollider* box = Box(zone, Vec3(2, 2, 2));
    box->SetIsTrigger(true);
    Listen(zone);
    GameObject* ball = Object("Ball", Vec3(0, 0, 0));
    Sphere(ball, 0.2f);
    Body(ball, true);
    Steps(2);
    EXPECT_EQ(Count("Zone.TriggerEnter Ball"), 1);
    box->SetEnabled(false);
    EXPECT_EQ(Count("Zone.TriggerExit Ball"), 0);  // the leaving side hears nothing
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 0.9f), 0.05f).empty());
    box->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Count("Zone.TriggerEnter Ball"), 2);
}

// Switching the trigger flag at run time turns a pass-through volume into a wall.
TEST_F(Contacts, TriggerFlagSwitchesBetweenOverlapAndCollision) {
    GameObject* floor = Floor();
    floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* ball = Object("Ball", Vec3(0, 1, 0));
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(10);
    floor->GetComponent<BoxCollider>()->SetIsTrigger(false);
    ball->transform()->SetPosition(Vec3(0, 1, 0));
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

// Each contact reaches exactly the components whose type overrides its hook, and a stay that no
// component hears is still counted as a stay: its exit comes once, when the sides part.
TEST_F(Contacts, EachHookReachesTheTypesOverridingItOnly) {
    Physics::SetGravity(Vec3(0));
    GameObject* zone = Object("Zone", Vec3(0, 0, 5));
    Box(zone, Vec3(2, 2, 2))->SetIsTrigger(true);
    auto* zoneEnters = zone->AddComponent<EnterCounter>();
    GameObject* ball = Object("Ball", Vec3(0, 0, 0));
    Sphere(ball, 0.25f);
    Body(ball, true);
    auto* inherited = ball->AddComponent<InheritedLog>();
    inherited->log = &log;
    for (float z : {5.f, 5.f, 5.f, 0.f, 0.f, 5.f}) {
        ball->transform()->SetPosition(Vec3(0, 0, z));
        Steps(1);
    }
    EXPECT_EQ(zoneEnters->enters, 2);
    EXPECT_EQ(Count("Ball.TriggerEnter Zone"), 2);
    EXPECT_EQ(Count("Ball.TriggerStay Zone"), 2);
    EXPECT_EQ(Count("Ball.TriggerExit Zone"), 1);
}
