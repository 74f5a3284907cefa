#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopeCursor.h"

using namespace engine;

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A hook (static, or kinematic when it must fly), a ball of mass 1 and a rope between them.
struct RopeScene : ::testing::Test {
    RopeScene() { Log::SetLevel(LogLevel::Error); }

    Runtime rt;
    GameObject* hook = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* ballBody = nullptr;
    Rope* rope = nullptr;

    void Build(const Vec3& hookAt, const Vec3& ballAt, float restLength, bool kinematicHook = false) {
        hook = GameObject::Create("Hook");
        hook->transform()->SetPosition(hookAt);
        if (kinematicHook) hook->AddComponent<Rigidbody>()->SetIsKinematic(true);
        ball = GameObject::Create("Ball");
        ball->transform()->SetPosition(ballAt);
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ballBody = ball->AddComponent<Rigidbody>();
        ballBody->SetMass(1.f);
        GameObject* holder = GameObject::Create("Rope");
        rope = holder->AddComponent<Rope>();
        rope->SetAttachment(0, hook->transform());
        rope->SetAttachment(1, ball->transform());
        rope->ChangeLength(restLength);
    }
    float Distance() const { return glm::length(ball->transform()->position() - hook->transform()->position()); }
    void Step() { rt.Frame(rt.time().fixedDeltaTime); }
};

}  // namespace

// (1) A ball hanging from a fixed point swings as a pendulum and keeps to the rope's length.
TEST_F(RopeScene, PendulumKeepsItsLength) {
    Build(Vec3(0, 10, 0), Vec3(4, 10, 0), 4.f);
    float minX = 1e9f;
    for (int i = 0; i < 250; ++i) {
        Step();
        ASSERT_NEAR(Distance(), 4.f, 0.4f) << "step " << i;
        minX = std::min(minX, ball->transform()->position().x);
    }
    EXPECT_LT(minX, -3.f);  // swung through to the far side
    EXPECT_NEAR(rope->CalculateLength(), 4.f, 0.4f);
}

// (2) A ball far from the hook is drawn in quickly, then swings, staying sane.
TEST_F(RopeScene, FarBallIsPulledInThenSwings) {
    Build(Vec3(0, 10, 0), Vec3(12, 10, 0), 4.2f);
    int reachedAt = -1;
    float maxSpeed = 0.f;
    float minX = 1e9f;
    for (int i = 0; i < 250; ++i) {
        Step();
        ASSERT_TRUE(Finite(ball->transform()->position()) && Finite(ballBody->velocity())) << "step " << i;
        maxSpeed = std::max(maxSpeed, glm::length(ballBody->velocity()));
        if (reachedAt < 0 && Distance() < 6.f) reachedAt = i;
        if (reachedAt >= 0) minX = std::min(minX, ball->transform()->position().x);
    }
    ASSERT_GE(reachedAt, 0);
    EXPECT_LT((reachedAt + 1) * rt.time().fixedDeltaTime, 1.f);
    EXPECT_LE(maxSpeed, 60.f);
    EXPECT_LT(minX, -2.f);       // it swung past the hook
    EXPECT_LT(Distance(), 10.f);  // and the rope still holds it
}

// (3) A kinematic end flying away at 100 u/s stretches the rope far past 12 x its rest length;
// the ball starts to follow but is not dragged at the hook's speed.
TEST_F(RopeScene, FlyingKinematicEndStretchesTheRope) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vec3(100, 1, 100));
    Build(Vec3(0, 0.5f, 1.2f), Vec3(0, 0.5f, 0), 1.2f, true);
    for (int i = 0; i < 20; ++i) Step();  // settle
    Rigidbody* hookBody = hook->GetComponent<Rigidbody>();
    float strain = 0.f;
    for (int i = 1; i <= 15; ++i) {
        hookBody->MovePosition(Vec3(0, 0.5f, 1.2f + 2.f * static_cast<float>(i)));
        Step();
        strain = rope->CalculateLength() / rope->restLength();
    }
    EXPECT_GT(strain, 12.f);
    EXPECT_GT(ballBody->velocity().z, 1.f);
    EXPECT_LT(ballBody->velocity().z, 100.f);
}

// (4) Once torn in the middle the rope is two pieces and no longer pulls the ball.
TEST_F(RopeScene, TornRopeNoLongerPulls) {
    Build(Vec3(0, 10, 0), Vec3(12, 10, 0), 4.2f);
    ASSERT_TRUE(rope->Tear(rope->elementCount() / 2));
    EXPECT_TRUE(rope->isTorn());
    EXPECT_EQ(rope->pieceCount(), 2);
    int first = 0, count = 0;
    rope->Piece(1, first, count);
    EXPECT_EQ(first + count, rope->particleCount());
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(ballBody->velocity().x, 0.f, 1e-3f);  // only gravity acted
    EXPECT_LT(ballBody->velocity().y, -9.f);
    EXPECT_FALSE(rope->Tear(-1));
    EXPECT_FALSE(rope->Tear(rope->elementCount()));
}

// (5) Rest lengths of 1e-7 or below zero are clamped and the simulation stays finite.
TEST_F(RopeScene, TinyAndNegativeRestLengthsAreHandled) {
    Build(Vec3(0, 10, 0), Vec3(3, 10, 0), 4.f);
    for (const float length : {1e-7f, -1.f, 0.f, std::nanf("")}) {
        rope->ChangeLength(length);
        EXPECT_GE(rope->restLength(), Rope::MIN_REST_LENGTH) << length;
        EXPECT_GE(rope->particleCount(), 2);
        for (int i = 0; i < 50; ++i) {
            Step();
            ASSERT_TRUE(Finite(ball->transform()->position())) << length;
            ASSERT_LE(glm::length(ballBody->velocity()), 60.f) << length;
        }
        for (const Vec3& p : rope->particlePositions()) ASSERT_TRUE(Finite(p));
    }
    EXPECT_LT(Distance(), 1.f);  // reeled all the way in
}

// Slack pushes nothing: a ball nearer than the rest length stays put without gravity.
TEST_F(RopeScene, SlackRopeExertsNoPush) {
    Build(Vec3(0, 10, 0), Vec3(2, 10, 0), 4.f);
    Physics::SetGravity(Vec3(0));
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_EQ(ballBody->velocity(), Vec3(0));
    EXPECT_NEAR(Distance(), 2.f, 1e-5f);
}

// The length cursor keeps particle spacing near the resolution and the links in order.
TEST_F(RopeScene, ChangeLengthKeepsSpacingNearTheResolution) {
    Build(Vec3(0, 10, 0), Vec3(0, 6, 0), 4.f);
    const float resolution = rope->resolution();
    for (const float length : {4.f, 9.f, 1.2f, 0.3f, 25.f}) {
        rope->ChangeLength(length);
        EXPECT_FLOAT_EQ(rope->restLength(), length);
        ASSERT_EQ(rope->elementCount(), rope->particleCount() - 1);
        float total = 0.f;
        for (int i = 0; i < rope->elementCount(); ++i) {
            const RopeElement& e = rope->element(i);
            EXPECT_EQ(e.particle1, i);
            EXPECT_EQ(e.particle2, i + 1);
            EXPECT_LE(e.restLength, resolution + 1e-4f);
            total += e.restLength;
        }
        EXPECT_NEAR(total, length, 1e-3f);
        EXPECT_GT(rope->element(0).restLength, 0.5f * resolution) << length;  // not needlessly fine
    }
    // Reeling in from 25 to 4 draws the ball up.
    rope->ChangeLength(4.f);
    for (int i = 0; i < 150; ++i) Step();
    EXPECT_NEAR(Distance(), 4.f, 0.4f);
}

// Particles stay out of colliders registered with the rope.
TEST_F(RopeScene, ParticlesStayOutOfRegisteredColliders) {
    Build(Vec3(-3, 10, 0), Vec3(3, 10, 0), 8.f);
    Physics::SetGravity(Vec3(0, -9.81f, 0));
    ballBody->SetIsKinematic(true);
    GameObject* post = GameObject::Create("Post");
    post->transform()->SetPosition(Vec3(0, 8.5f, 0));
    auto* sphere = post->AddComponent<SphereCollider>();
    sphere->SetRadius(1.f);
    rope->AddCollider(sphere);
    rope->SetThickness(0.1f);
    for (int i = 0; i < 100; ++i) Step();
    for (const Vec3& p : rope->particlePositions())
        EXPECT_GE(glm::length(p - Vec3(0, 8.5f, 0)), 1.05f - 1e-3f);
}

// The cursor and attachment components drive the rope on their object.
TEST_F(RopeScene, CursorAndAttachmentComponents) {
    Build(Vec3(0, 10, 0), Vec3(0, 6, 0), 4.f);
    GameObject* holder = rope->gameObject();
    auto* other = GameObject::Create("Other");
    other->transform()->SetPosition(Vec3(5, 5, 5));
    auto* attachment = holder->AddComponent<RopeAttachment>();
    attachment->SetEnd(RopeEnd::Last);
    attachment->SetTarget(other->transform());
    EXPECT_EQ(rope->attachment(1), other->transform());
    EXPECT_EQ(rope->particlePositions().back(), Vec3(5, 5, 5));

    auto* cursor = holder->AddComponent<RopeCursor>();
    for (const float mu : {0.f, 0.5f, 1.f}) {
        cursor->SetCursorMu(mu);
        const std::vector<Vec3> before = rope->particlePositions();
        cursor->ChangeLength(rope->restLength() + 2.f);
        const std::vector<Vec3>& after = rope->particlePositions();
        ASSERT_GT(after.size(), before.size());
        // The ends stay where they were: particles appear at the cursor, not at an end.
        EXPECT_EQ(after.front(), before.front()) << mu;
        EXPECT_EQ(after.back(), before.back()) << mu;
    }
    cursor->ChangeLength(-1.f);
    EXPECT_EQ(rope->restLength(), Rope::MIN_REST_LENGTH);
}

// Two bodies on one rope pull each other by their masses: the light one travels three times as far.
TEST_F(RopeScene, TwoBodiesShareThePullByMass) {
    Physics::SetGravity(Vec3(0));
    Build(Vec3(0, 10, 0), Vec3(10, 10, 0), 4.f);
    auto* heavy = hook->AddComponent<Rigidbody>();
    heavy->SetMass(3.f);
    ballBody->SetMass(1.f);
    const Vec3 heavyStart = hook->transform()->position();
    const Vec3 lightStart = ball->transform()->position();
    for (int i = 0; i < 10; ++i) Step();
    const float heavyMoved = glm::length(hook->transform()->position() - heavyStart);
    const float lightMoved = glm::length(ball->transform()->position() - lightStart);
    ASSERT_GT(heavyMoved, 0.01f);
    EXPECT_NEAR(lightMoved / heavyMoved, 3.f, 0.05f);
    // Momentum is shared, not made: the two velocities cancel by mass.
    EXPECT_NEAR(heavy->velocity().x * 3.f + ballBody->velocity().x, 0.f, 1e-3f);
}
