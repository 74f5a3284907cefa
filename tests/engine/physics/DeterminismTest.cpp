/*
 * Builds the same scene twice, each time in a fresh runtime, and compares a hash of the results.
 * Balls fall onto a floor of separate boxes, one of them tied to a rope, for 200 frames. Both
 * hashes come from the same process, so no stored value has to match across machines.
 */
#include "PhysicsFixture.h"

#include <cstring>

#include "engine/rope/Rope.h"

using namespace physics_test;

namespace {

// Bit pattern of a run: every body's final pose and every contact callback, hashed.
uint64_t RunScene() {
    // Declared before the runtime so that it is destroyed after it: the logs on the balls keep a
    // pointer to this vector.
    std::vector<std::string> events;
    Runtime rt;
    for (int i = 0; i < 40; ++i) {
        GameObject* box = GameObject::Create("Box" + std::to_string(i));
        // Rows of eight: box 39 lands at x = 7 - 4 = 3 and z = 4 - 2 = 2. The tops lie at y = 0.
        box->transform()->SetPosition(Vec3(static_cast<float>(i % 8) - 4.f, -0.5f, static_cast<float>(i / 8) - 2.f));
        box->AddComponent<BoxCollider>()->SetSize(Vec3(0.95f, 1, 0.95f));
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("Ball" + std::to_string(i));
        go->transform()->SetPosition(Vec3(static_cast<float>(i % 4) - 1.5f, 1.f + 0.7f * i, static_cast<float>(i % 3) - 1.f));
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        bodies.push_back(go->AddComponent<Rigidbody>());
        go->AddComponent<ContactLog>()->log = &events;
    }
    GameObject* holder = GameObject::Create("Rope");
    Rope* rope = holder->AddComponent<Rope>();
    GameObject* hook = GameObject::Create("Hook");
    hook->transform()->SetPosition(Vec3(0, 6, 0));
    rope->SetAttachment(0, hook->transform());
    rope->SetAttachment(1, bodies[0]->transform());
    for (int i = 0; i < 200; ++i) rt.Frame(1.f / 60.f);

    uint64_t h = 1469598103934665603ull;
    // Each byte is folded in and then multiplied through, so order counts as well as content. The
    // product wraps modulo 2^64, which is well defined for unsigned values.
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (Rigidbody* rb : bodies) {
        const Vec3 p = rb->position();
        const Quat q = rb->rotation();
        // Raw bytes are hashed, not rounded values, so a difference in the last bit of a float
        // shows.
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    for (const Vec3& p : rope->particlePositions()) mix(&p, sizeof p);
    for (const std::string& e : events) mix(e.data(), e.size());
    return h;
}

}  // namespace

// Two runs of the same scene give the same poses and callbacks, bit for bit.
TEST(PhysicsDeterminism, SameSceneSameBits) { EXPECT_EQ(RunScene(), RunScene()); }
