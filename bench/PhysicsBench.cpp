// Physics step cost: the engine's world against bare Bullet on the same scene, and the rope.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rope/Rope.h"

using namespace engine;

namespace {

constexpr float DT = 0.02f;
// Must stay 20 x 15: BoxPosition wraps x every 20 boxes and moves z by one row, so 300 fills rows
// 0 to 14 exactly.
constexpr int STATIC_BOXES = 300;
// Radius of the overlap query around the hook; the hook's own collider is much smaller, at 0.3.
constexpr float HOOK_RADIUS = 2.f;

// The shared layout: a 20 x 15 field of boxes, spheres dropped on it (kept awake), a kinematic
// hook circling through them.
Vec3 BoxPosition(int i) { return Vec3(static_cast<float>(i % 20) * 2.f - 19.f, -0.5f, static_cast<float>(i / 20) * 2.f - 14.f); }
// Six columns by five rows share no factor, so the first 30 spheres each get their own x and z: i
// = 0 lands at (-7.5, 2, -4) and i = 29 at (7.5, 6, 4). From i = 30 the columns repeat, 5 units
// higher.
Vec3 SpherePosition(int i) { return Vec3(static_cast<float>(i % 6) * 3.f - 7.5f, 2.f + static_cast<float>(i / 6), static_cast<float>(i % 5) * 2.f - 4.f); }
// A circle of radius 6 at 0.05 rad a step: about 0.3 units of travel per step and a full lap in
// roughly 126 steps. It depends on the step number alone, so both world benchmarks follow the same
// path.
Vec3 HookPosition(int step) {
    const float a = 0.05f * static_cast<float>(step);
    return Vec3(6.f * std::cos(a), 1.5f, 6.f * std::sin(a));
}

// Adds every callback to one shared total. Stay counts as well as enter, so a ball at rest keeps
// adding while its contact is reported, whereas a trigger adds only on entry.
class ContactCounter : public Component {
public:
    // Must be set before the first world step, because the handlers dereference it unchecked. It
    // points at a local of the benchmark and is not owned.
    long* count = nullptr;
    void OnCollisionEnter(const Collision&) override { ++*count; }
    void OnCollisionStay(const Collision&) override { ++*count; }
    void OnTriggerEnter(Collider&) override { ++*count; }
};

// Setup stays outside the timing; each iteration pays for moving the hook, one overlap query, one
// fixed step and the contact callbacks that step raises.
void BM_EngineWorldStep(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    const int spheres = static_cast<int>(state.range(0));
    for (int i = 0; i < STATIC_BOXES; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(BoxPosition(i));
        go->AddComponent<BoxCollider>()->SetSize(Vec3(1.9f, 1.f, 1.9f));
    }
    long contacts = 0;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < spheres; ++i) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition(SpherePosition(i));
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        bodies.push_back(go->AddComponent<Rigidbody>());
        bodies.back()->SetSleepThreshold(0.f);  // resting spheres stay in the solver
        go->AddComponent<ContactCounter>()->count = &contacts;
    }
    GameObject* hook = GameObject::Create("Hook");
    hook->transform()->SetPosition(HookPosition(0));
    auto* hookCollider = hook->AddComponent<SphereCollider>();
    hookCollider->SetRadius(0.3f);
    // A trigger is reported without pushing the balls, matching CF_NO_CONTACT_RESPONSE in the
    // Bullet version.
    hookCollider->SetIsTrigger(true);
    Rigidbody* hookBody = hook->AddComponent<Rigidbody>();
    hookBody->SetIsKinematic(true);
    PhysicsWorld& world = PhysicsWorld::Get();
    // Declared outside the loop so that the vector's storage can be reused from step to step.
    std::vector<Collider*> found;
    long overlaps = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        hookBody->MovePosition(HookPosition(step));
        // Queried before the step, so the balls are still where the previous step left them. The
        // Bullet loop keeps the same order.
        Physics::OverlapSphere(HookPosition(step), HOOK_RADIUS, LayerMask(), found);
        overlaps += static_cast<long>(found.size());
        world.FixedStep(DT);
    }
    benchmark::DoNotOptimize(overlaps);
    // Totals become averages per iteration, so runs of different lengths compare: 600 contacts in
    // 20 steps report 30.
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(step));
    state.counters["overlaps/step"] = benchmark::Counter(static_cast<double>(overlaps) / static_cast<double>(step));
}
BENCHMARK(BM_EngineWorldStep)->Arg(30);

// The same scene written straight against Bullet, as a game would without the engine.
struct OverlapCount : btCollisionWorld::ContactResultCallback {
    long hits = 0;
    // Called for each contact point, so hits counts points rather than objects. Bullet also
    // reports near misses with a positive distance; only touching or penetrating points are
    // counted.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                             int, int) override {
        if (cp.getDistance() <= 0.f) ++hits;
        return 0.f;
    }
};

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps plain pointers to the four objects above. Being declared after them, it is
    // destroyed before them.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    const int spheres = static_cast<int>(state.range(0));

    // Bullet takes half extents, so this is the engine scene's 1.9 x 1 x 1.9 box, with its top
    // face at y = 0. One shape serves all the boxes.
    btBoxShape boxShape(btVector3(0.95f, 0.5f, 0.95f));
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    for (int i = 0; i < STATIC_BOXES; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&boxShape);
        const Vec3 p = BoxPosition(i);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // The mask drops the static group, so neighbouring boxes never form pairs with each other
        // and only moving objects are tested against them.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        boxes.push_back(std::move(o));
    }
    btSphereShape sphereShape(0.5f);
    btVector3 inertia;
    // For a solid sphere this gives 0.4 * 1 * 0.5 * 0.5 = 0.1 on each axis. Left at zero, Bullet
    // would treat the inertia as infinite and the balls could not roll.
    sphereShape.calculateLocalInertia(1.f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < spheres; ++i) {
        const Vec3 p = SpherePosition(i);
        // With no motion state, the body starts from m_startWorldTransform, whose origin is set
        // next.
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &sphereShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto rb = std::make_unique<btRigidBody>(info);
        world.addRigidBody(rb.get());
        // Does the job of the zero sleep threshold in the engine version: resting balls keep
        // costing solver time.
        rb->setActivationState(DISABLE_DEACTIVATION);
        bodies.push_back(std::move(rb));
    }
    btSphereShape hookShape(0.3f);
    btRigidBody::btRigidBodyConstructionInfo hookInfo(0.f, nullptr, &hookShape);
    btRigidBody hook(hookInfo);
    // Kinematic means the code below moves the hook, not the solver; without contact response its
    // contacts are found but push nothing.
    hook.setCollisionFlags(hook.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(&hook, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    hook.setActivationState(DISABLE_DEACTIVATION);

    // The probe is never added to the world. It is only handed to contactTest, so the step itself
    // does not see it.
    btSphereShape probeShape(HOOK_RADIUS);
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    long contacts = 0;
    long overlaps = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const Vec3 h = HookPosition(step);
        hook.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(h.x, h.y, h.z)));
        probe.setWorldTransform(hook.getWorldTransform());
        OverlapCount overlap;
        world.contactTest(&probe, overlap);
        overlaps += overlap.hits;
        // Zero substeps makes Bullet advance by exactly DT once, with no accumulated time or
        // interpolation, so an iteration equals one FixedStep.
        world.stepSimulation(DT, 0, DT);
        // Counts touching pairs: a manifold with four close points adds one, because the loop
        // breaks at the first under 0.01. The engine version counts callbacks instead, so the two
        // contact figures are not the same measure.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() < 0.01f) {
                    ++contacts;
                    break;
                }
        }
    }
    benchmark::DoNotOptimize(overlaps);
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(step));
    state.counters["overlaps/step"] = benchmark::Counter(static_cast<double>(overlaps) / static_cast<double>(step));
    // The hook, balls and boxes were declared after the world and are destroyed before it, so they
    // have to be taken out while it can still reach them.
    world.removeRigidBody(&hook);
    for (auto& rb : bodies) world.removeRigidBody(rb.get());
    for (auto& o : boxes) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BareBulletStep)->Arg(30);

// One rope of P particles from a fixed hook to a swinging ball, solved for one step.
void BM_RopeStep(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    const int particles = static_cast<int>(state.range(0));
    GameObject* hookObject = GameObject::Create("Hook");
    hookObject->transform()->SetPosition(Vec3(0, 20, 0));
    GameObject* ball = GameObject::Create("Ball");
    // Level with the hook and 6 units to the side, so gravity starts the ball on a swing.
    ball->transform()->SetPosition(Vec3(6, 20, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>();
    GameObject* holder = GameObject::Create("Rope");
    Rope* rope = holder->AddComponent<Rope>();
    rope->SetAttachment(0, hookObject->transform());
    rope->SetAttachment(1, ball->transform());
    // P particles have P - 1 gaps between them: 16 particles ask for 15 times the resolution.
    rope->ChangeLength(rope->resolution() * static_cast<float>(particles - 1));
    PhysicsWorld& world = PhysicsWorld::Get();
    // Ten steps, 0.2 s of simulated time, run before the timing starts.
    for (int i = 0; i < 10; ++i) world.FixedStep(DT);
    // Only the rope is solved here; the world is not stepped, so the rest of the physics stays out
    // of the figure.
    for (auto _ : state) rope->Simulate(DT);
    // Reports the count the rope really has, which shows whether the requested length gave the P
    // in the argument.
    state.counters["particles"] = static_cast<double>(rope->particleCount());
}
// Each size is four times the last, so a cost linear in particles shows up as a fourfold time.
BENCHMARK(BM_RopeStep)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
