#include "PhysicsFixture.h"

#include <cmath>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace physics_test;

using Bodies = PhysicsFixture;

// Drag follows v *= 1 / (1 + drag * dt) per step, for the values the ball and the fluids use.
TEST_F(Bodies, DragGivesThePerStepSpeeds) {
    Physics::SetGravity(Vec3(0));
    const float dt = rt.time().fixedDeltaTime;
    for (const float drag : {0.f, 0.5f, 3.f, 5.f, 40.f}) {
        GameObject* go = Object("Ball", Vec3(0, 100, 0));
        Rigidbody* rb = Body(go);
        rb->SetDrag(drag);
        rb->SetVelocity(Vec3(10, 0, 0));
        Steps(25);
        const float expected = 10.f * std::pow(1.f / (1.f + drag * dt), 25.f);
        EXPECT_NEAR(rb->velocity().x, expected, 1e-3f * 10.f) << "drag " << drag;
        DestroyImmediate(go);
    }
}

// The four force modes change velocity by F dt / m, a dt, J / m and dv.
TEST_F(Bodies, ForceModesChangeVelocityAsTheirUnitsSay) {
    Physics::SetGravity(Vec3(0));
    const float dt = rt.time().fixedDeltaTime;
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a push of 10 on a mass of 2
    };
    const Case cases[] = {
        {ForceMode::Force, 10.f * dt / 2.f},
        {ForceMode::Acceleration, 10.f * dt},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        GameObject* go = Object("Ball", Vec3(0, 100, 0));
        Sphere(go, 0.5f);
        Rigidbody* rb = Body(go);
        rb->SetMass(2.f);
        rb->SetAngularDrag(0.f);
        rb->AddForce(Vec3(0, 0, 10), c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().z, c.expected, 1e-4f) << *EnumName(c.mode);
        Steps(1);  // forces last one step, impulses stay
        EXPECT_NEAR(rb->velocity().z, c.expected, 1e-4f) << *EnumName(c.mode);
        DestroyImmediate(go);
    }
}

// A kinematic body ignores velocity; made dynamic again it wakes and falls.
TEST_F(Bodies, KinematicSwitchIgnoresVelocityAndWakesWhenDynamic) {
    GameObject* go = Object("Ball", Vec3(0, 10, 0));
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go, true);
    rb->SetVelocity(Vec3(0, 50, 0));
    Steps(10);
    EXPECT_EQ(go->transform()->position(), Vec3(0, 10, 0));
    rb->SetIsKinematic(false);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(10);
    EXPECT_LT(go->transform()->position().y, 9.9f);
    EXPECT_LT(rb->velocity().y, -1.f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

// A kinematic box swept into a resting ball pushes it along.
TEST_F(Bodies, KinematicMovesPushDynamicBodies) {
    for (const bool byTransform : {false, true}) {
        Runtime local;
        Floor();
        GameObject* ball = Object("Ball", Vec3(0, 0.5f, 2));
        Sphere(ball, 0.5f);
        Body(ball);
        GameObject* pusher = Object("Pusher", Vec3(0, 0.6f, 0));
        Box(pusher, Vec3(2, 1, 0.5f));
        Rigidbody* rb = Body(pusher, true);
        for (int i = 1; i <= 60; ++i) {
            const Vec3 p(0, 0.6f, 0.05f * static_cast<float>(i));
            if (byTransform) pusher->transform()->SetPosition(p);
            else rb->MovePosition(p);
            local.Frame(0.02f);
        }
        EXPECT_GT(ball->transform()->position().z, 3.1f) << (byTransform ? "transform" : "MovePosition");
        EXPECT_NEAR(pusher->transform()->position().z, 3.f, 1e-4f);
    }
}

// Frozen x keeps a ball on a slope tilted across x in its plane; unfrozen it rolls off sideways.
TEST_F(Bodies, FrozenXKeepsTheBodyInItsPlane) {
    for (const bool frozen : {true, false}) {
        Runtime local;
        GameObject* slope = Object("Slope", Vec3(0, -0.5f, 0));
        slope->transform()->SetRotation(EulerToQuat(Vec3(0, 0, 25)));
        Box(slope, Vec3(20, 1, 20));
        GameObject* ball = Object("Ball", Vec3(0, 1, 0));
        Sphere(ball, 0.5f);
        Rigidbody* rb = Body(ball);
        if (frozen) rb->SetConstraints(RigidbodyConstraints::FreezePositionX);
        for (int i = 0; i < 60; ++i) local.Frame(0.02f);
        const float x = ball->transform()->position().x;
        if (frozen) {
            EXPECT_EQ(x, 0.f);
        } else {
            EXPECT_LT(x, -0.5f);
        }
    }
}

// Setting a dynamic body's transform teleports it; the body keeps its velocity.
TEST_F(Bodies, TransformSetByCodeTeleportsADynamicBody) {
    Physics::SetGravity(Vec3(0));
    GameObject* go = Object("Ball", Vec3(0, 0, 0));
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go);
    rb->SetVelocity(Vec3(1, 0, 0));
    Steps(5);
    go->transform()->SetPosition(Vec3(0, 20, 0));
    Steps(1);
    EXPECT_NEAR(go->transform()->position().y, 20.f, 1e-5f);
    EXPECT_NEAR(go->transform()->position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 20.f, 1e-5f);

    // Placing the body's position through the body keeps a turn made on the transform pending.
    go->transform()->SetRotation(AngleAxis(90.f, Vec3(0, 1, 0)));
    rb->SetPosition(Vec3(0, 30, 0));
    Steps(1);
    EXPECT_NEAR(std::abs(glm::dot(rb->rotation(), AngleAxis(90.f, Vec3(0, 1, 0)))), 1.f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 30.f, 1e-5f);
}

// Angular speed is capped by maxAngularVelocity; a fast spin survives a raised cap.
TEST_F(Bodies, AngularVelocityRespectsItsCap) {
    Physics::SetGravity(Vec3(0));
    GameObject* go = Object("Wheel", Vec3(0, 0, 0));
    Sphere(go, 0.5f);
    Rigidbody* rb = Body(go);
    rb->SetAngularDrag(0.f);
    rb->SetAngularVelocity(Vec3(10000, 0, 0));
    EXPECT_NEAR(glm::length(rb->angularVelocity()), rb->maxAngularVelocity(), 1e-3f);
    rb->SetMaxAngularVelocity(100.f);
    rb->SetAngularVelocity(Vec3(80, 0, 0));
    Steps(3);
    EXPECT_NEAR(rb->angularVelocity().x, 80.f, 0.5f);
}

// A fixed joint with no body holds its body in the world against gravity.
TEST_F(Bodies, FixedJointToTheWorldHoldsTheBody) {
    GameObject* go = Object("Hook", Vec3(0, 5, 0));
    Sphere(go, 0.2f);
    Body(go);
    go->AddComponent<FixedJoint>();
    Steps(100);
    EXPECT_NEAR(go->transform()->position().y, 5.f, 0.02f);
}

// A fixed joint to a moving kinematic body carries the welded body along at the captured offset;
// clearing the body lets it go.
TEST_F(Bodies, FixedJointToAMovingBodyKeepsTheCapturedOffset) {
    GameObject* carrier = Object("Carrier", Vec3(0, 5, 0));
    Sphere(carrier, 0.3f);
    Rigidbody* carrierBody = Body(carrier, true);
    GameObject* ball = Object("Ball", Vec3(0, 3, 0));
    Sphere(ball, 0.3f);
    Body(ball);
    auto* joint = ball->AddComponent<FixedJoint>();
    joint->SetConnectedBody(carrierBody);
    for (int i = 1; i <= 100; ++i) {
        carrierBody->MovePosition(Vec3(0.05f * static_cast<float>(i), 5, 0));
        Steps(1);
    }
    const Vec3 offset = ball->transform()->position() - carrier->transform()->position();
    EXPECT_NEAR(offset.x, 0.f, 0.1f);
    EXPECT_NEAR(offset.y, -2.f, 0.1f);
    joint->SetConnectedBody(nullptr);  // now pinned where it is
    const Vec3 pinned = ball->transform()->position();
    carrierBody->MovePosition(Vec3(20, 5, 0));
    Steps(20);
    EXPECT_NEAR(glm::length(ball->transform()->position() - pinned), 0.f, 0.1f);
    DestroyImmediate(ball->GetComponent<FixedJoint>());
    Steps(20);
    EXPECT_LT(ball->transform()->position().y, pinned.y - 0.5f);
}

// A hinge lets a lid swing about its axis but not fall away, and stops at its limit.
TEST_F(Bodies, HingeSwingsAboutItsAxisWithinItsLimits) {
    struct Case {
        bool limited;
        float lowestLo, lowestHi;  // the lowest the lid's centre gets while it swings
    };
    for (const Case c : {Case{false, 0.95f, 1.05f}, Case{true, 1.42f, 1.58f}}) {
        Runtime local;
        GameObject* lid = Object("Lid", Vec3(0, 2, 1));
        Box(lid, Vec3(1, 0.1f, 2));
        Body(lid);
        auto* hinge = lid->AddComponent<HingeJoint>();
        hinge->SetAnchor(Vec3(0, 0, -1));
        hinge->SetAxis(Vec3(1, 0, 0));
        if (c.limited) hinge->SetLimits(true, -30.f, 30.f);  // sin 30 degrees: the centre drops 0.5
        float lowest = 2.f;
        for (int i = 0; i < 150; ++i) {
            local.Frame(0.02f);
            const Vec3 p = lid->transform()->position();
            ASSERT_NEAR(glm::length(p - Vec3(0, 2, 0)), 1.f, 0.05f);  // still 1 from the hinge line
            ASSERT_NEAR(p.x, 0.f, 0.01f);
            lowest = std::min(lowest, p.y);
        }
        EXPECT_GT(lowest, c.lowestLo) << "limited " << c.limited;
        EXPECT_LT(lowest, c.lowestHi) << "limited " << c.limited;
    }
}

// Bounds follow scale; a material's combine rule decides the bounce.
TEST_F(Bodies, BoundsAndMaterialsFollowRunTimeChanges) {
    GameObject* water = Object("Water", Vec3(1, 2, 3));
    water->transform()->SetLocalScale(Vec3(2, 1, 4));
    BoxCollider* box = Box(water, Vec3(1, 1, 1));
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.max.y, 2.5f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f);
    EXPECT_NEAR(b.size().z, 4.f, 1e-4f);

    struct Case {
        float bounciness;
        PhysicsMaterialCombine combine;
        bool bounces;
    };
    for (const Case c : {Case{1.f, PhysicsMaterialCombine::Maximum, true}, Case{1.f, PhysicsMaterialCombine::Minimum, false},
                         Case{0.f, PhysicsMaterialCombine::Average, false}}) {
        Runtime local;
        Floor();
        GameObject* ball = Object("Ball", Vec3(0, 3, 0));
        SphereCollider* s = Sphere(ball, 0.5f);
        auto material = std::make_shared<PhysicsMaterial>();
        material->bounciness = c.bounciness;
        material->bounceCombine = c.combine;
        s->SetMaterial(material);
        Body(ball);
        float peakAfterBounce = 0.f;
        bool touched = false;
        for (int i = 0; i < 100; ++i) {
            local.Frame(0.02f);
            const float y = ball->transform()->position().y;
            touched = touched || y < 0.6f;
            if (touched) peakAfterBounce = std::max(peakAfterBounce, y);
        }
        EXPECT_EQ(peakAfterBounce > 1.5f, c.bounces) << c.bounciness << " " << *EnumName(c.combine);
    }
}

// A fast ball crosses a thin wall in one step unless continuous detection is on.
TEST_F(Bodies, ContinuousDetectionStopsAFastBallAtAThinWall) {
    for (const CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        Runtime local;
        Physics::SetGravity(Vec3(0));
        GameObject* wall = Object("Wall", Vec3(0, 0, 5));
        Box(wall, Vec3(10, 10, 0.1f));
        GameObject* ball = Object("Ball", Vec3(0, 0, 0));
        Sphere(ball, 0.2f);
        Rigidbody* rb = Body(ball);
        rb->SetCollisionDetectionMode(mode);
        rb->SetVelocity(Vec3(0, 0, 150));  // 3 units per step
        for (int i = 0; i < 10; ++i) local.Frame(0.02f);
        const bool stopped = ball->transform()->position().z < 5.f;
        EXPECT_EQ(stopped, mode == CollisionDetectionMode::Continuous) << *EnumName(mode);
    }
}

// A material edited while a box slides takes hold at once: ice lets it glide, rubber stops it.
TEST_F(Bodies, MaterialEditedDuringAContactTakesEffectAtOnce) {
    GameObject* floor = Floor();
    auto ice = std::make_shared<PhysicsMaterial>();
    ice->dynamicFriction = 0.f;
    ice->frictionCombine = PhysicsMaterialCombine::Minimum;
    floor->GetComponent<BoxCollider>()->SetMaterial(ice);
    GameObject* crate = Object("Crate", Vec3(0, 0.5f, 0));
    Box(crate, Vec3(1, 1, 1));
    Rigidbody* rb = Body(crate);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);  // slide, never tip
    Steps(10);
    rb->SetVelocity(Vec3(5, 0, 0));
    Steps(20);
    EXPECT_NEAR(rb->velocity().x, 5.f, 0.1f);  // frictionless
    ice->dynamicFriction = 1.f;
    ice->frictionCombine = PhysicsMaterialCombine::Maximum;
    Steps(40);
    EXPECT_NEAR(rb->velocity().x, 0.f, 0.1f);
}
