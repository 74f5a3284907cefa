/*
 * Runs a busy physics scene until its buffers have grown, then counts heap allocations over 100
 * further steps and expects none. Balls rest on a floor inside a trigger zone, while a kinematic
 * hook swings overhead with a rope tied to one ball. Each step moves the hook, runs an overlap
 * query into a reused vector and advances the simulation once.
 */
#include "PhysicsFixture.h"

#include "engine/rope/Rope.h"
#include "tests/support/AllocationCounter.h"

using namespace physics_test;

namespace {
class Counter : public Component {
public:
    long hits = 0;
    void OnCollisionStay(const Collision& c) override { hits += c.contactCount(); }
    void OnTriggerStay(Collider&) override { ++hits; }
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnTriggerExit(Collider&) override { ++hits; }
};
}  // namespace

// Once a scene runs, a physics step with contacts, triggers, queries and a rope allocates nothing.
TEST_F(PhysicsFixture, SteadyStepDoesNotAllocate) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocation counting needs the plain allocator";
    Floor();
    GameObject* zone = Object("Zone", Vec3(0, 1, 0));
    Box(zone, Vec3(3, 2, 3))->SetIsTrigger(true);
    zone->AddComponent<Counter>();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) {
        GameObject* ball = Object("Ball", Vec3(static_cast<float>(i) - 2.5f, 0.5f, 0));
        Sphere(ball, 0.4f);
        balls.push_back(Body(ball));
        // With a threshold of zero the resting balls do not fall asleep, so their contacts are
        // still worked on in the measured steps.
        balls.back()->SetSleepThreshold(0.f);
        ball->AddComponent<Counter>();
    }
    GameObject* hook = Object("Hook", Vec3(0, 4, 0));
    Sphere(hook, 0.2f)->SetIsTrigger(true);
    Rigidbody* hookBody = Body(hook, true);
    GameObject* holder = Object("Rope", Vec3(0));
    Rope* rope = holder->AddComponent<Rope>();
    rope->SetAttachment(0, hook->transform());
    rope->SetAttachment(1, balls[0]->transform());
    std::vector<Collider*> found;
    found.reserve(64);
    auto step = [&](int i) {
        const Vec3 p(std::sin(0.05f * static_cast<float>(i)) * 4.f, 4.f, 0.f);
        hookBody->MovePosition(p);
        Physics::OverlapSphere(p, 3.f, LayerMask(), found);
        Steps(1);
    };
    for (int i = 0; i < 300; ++i) step(i);  // every buffer reaches its working size
    const allocation_counter::Scope scope;
    // The index carries on from 300, so the hook continues its swing without a jump.
    for (int i = 300; i < 400; ++i) step(i);
    // The count is taken before the checks, so nothing they allocate can enter it.
    const long steady = scope.count();
    EXPECT_EQ(steady, 0);
    // Guards against an empty pass: the zone must really have heard trigger callbacks.
    EXPECT_GT(zone->GetComponent<Counter>()->hits, 0);
}
