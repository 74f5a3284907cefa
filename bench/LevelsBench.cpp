// Level cost: building a level of N shipped pieces and the largest shipped level (as a reload
// of the game scene does), and one frame of the largest level with a ball swinging on a rope
// from a hook beam, beside the same bodies and shapes stepped in bare Bullet.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "engine/rope/Rope.h"
#include "game/ai/AIBall.h"
#include "game/ai/AIBallHook.h"
#include "game/ai/AIController.h"
#include "game/ai/states/AIBallReadyToAim.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "bench/SwingBall.h"
#include "tools/autoplay/HookPlanner.h"
#define ALLOCATION_COUNTER_READ_ONLY
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameRuntime.h"

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr float STEP = 0.02f;
// Computer balls beside the player's in BM_RaceLevelStep.
constexpr int RACERS = 5;

std::shared_ptr<GameConfig> LoadConfig(engine::Runtime& rt) {
    auto config = rt.assets().Load<GameConfig>("config/GameConfig");
    config->Init();
    return config;
}

// The shipped level with the most track pieces.
std::shared_ptr<HCLevelConfig> LargestLevel(engine::Runtime& rt) {
    std::shared_ptr<HCLevelConfig> largest;
    for (const auto& entry : rt.assets().Load<LevelListSO>("config/levels/Default")->LevelDatas) {
        auto level = std::dynamic_pointer_cast<HCLevelConfig>(entry.Level.shared());
        if (level &&
            (!largest || level->LevelObjectConfigurations.size() > largest->LevelObjectConfigurations.size()))
            largest = level;
    }
    return largest;
}

int CountColliders(engine::Runtime& rt) {
    int n = 0;
    rt.ForEachObject(
        [&](engine::GameObject& go) { n += static_cast<int>(go.GetComponents<engine::Collider>().size()); });
    return n;
}

// Whether the last SwingBall's hook holds (reported beside the timings).
bool s_Attached = false;

engine::Rigidbody* SwingBall(engine::Runtime& rt) {
    const bench_support::Swing swing = bench_support::SwingBall(rt, FRAME);
    s_Attached = swing.attached;
    return swing.body;
}

// The scene the step benchmarks time: the game's subsystems, the largest level (its config stays
// in the runtime's asset cache) and the player's ball swinging from a hook beam.
engine::Rigidbody* SwingOnLargestLevel(engine::Runtime& rt) {
    AddGameSubsystems(rt);
    LargestLevel(rt)->BuildLevel(*LoadConfig(rt));
    return SwingBall(rt);
}

}  // namespace

static void BM_LevelBuild(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    auto config = LoadConfig(rt);
    HCLevelConfig level;
    const char* pieces[] = {"levels/pieces/Straight", "levels/pieces/Drop", "levels/pieces/Gap",
                            "levels/pieces/Curve"};
    for (int i = 0; i < state.range(0); ++i) {
        HCLevelConfig::Configuration c;
        c.LevelObject = rt.assets().LoadTemplate(pieces[i % 4]);
        level.LevelObjectConfigurations.push_back(c);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.BuildLevel(*config));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LevelBuild)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

static void BM_LargestLevelBuild(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    auto config = LoadConfig(rt);
    auto level = LargestLevel(rt);
    for (auto _ : state) {
        benchmark::DoNotOptimize(level->BuildLevel(*config));
    }
    state.counters["pieces"] = static_cast<double>(level->LevelObjectConfigurations.size());
    state.counters["colliders"] = CountColliders(rt);
}
BENCHMARK(BM_LargestLevelBuild)->Unit(benchmark::kMicrosecond);

// One frame at 60 frames per second of the largest level with the ball swinging from a hook
// beam: physics steps (0 or 1, 0.83 on average; the rope solver inside), input, the per-frame
// updates, tweens and the camera rig. Arg 1: the physics step alone, one per iteration. Arg 2:
// the rope solver alone (its share of arg 1, beside bare Bullet's floor).
static void BM_LevelStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    engine::Rigidbody* ball = SwingOnLargestLevel(rt);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const allocation_counter::Scope allocations;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            world.FixedStep(STEP);
        } else if (state.range(0) == 2) {
            for (engine::Rope* rope : world.ropes()) rope->Simulate(STEP);
        } else {
            rt.Frame(FRAME);
        }
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(ball->velocity());
    state.counters["colliders"] = CountColliders(rt);
    state.counters["ball_z"] = ball->transform()->position().z;
    state.counters["hooked"] = s_Attached ? 1 : 0;
}
BENCHMARK(BM_LevelStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// BM_LevelStep's frame with five computer balls beside the player's, each hanging from a hold on
// its own drawn pulling rope (the player's ball has its pulling rope and its visible one): six
// swinging ropes in one solver. Counters: the computer balls on a hold, the ropes stepped.
static void BM_RaceLevelStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    engine::Rigidbody* ball = SwingOnLargestLevel(rt);
    std::vector<AIBall*> racers;
    const HCLevelConfig pace;
    for (int i = 0; i < RACERS; ++i) {
        const engine::Vec3 at = ball->transform()->position() + engine::Vec3(-2.2f + 1.1f * static_cast<float>(i), 0.f,
                                                                             -1.f - static_cast<float>(i % 2));
        engine::GameObject* rig =
            engine::Instantiate(*rt.assets().LoadTemplate("templates/ai/AIBall"), at, engine::QuatIdentity());
        rig->GetComponent<AIController>()->ApplyLevel(pace);
        racers.push_back(rig->GetComponentInChildren<AIBall>());
    }
    rt.Frame(FRAME);
    for (AIBall* ai : racers) ai->OnGameStart();
    // Each racer fires until its hook holds, then hangs there: the pause before its next shot
    // outlasts the run.
    auto holding = [](const AIBall* ai) {
        return ai->PullingRope() && ai->Hook() && !ai->Hook()->isShooting() && ai->IsInState<AIBallReadyToAim>();
    };
    int held = 0;
    for (int frame = 0; frame < 1800 && held < RACERS; ++frame) {
        rt.Frame(FRAME);
        held = 0;
        for (AIBall* ai : racers) {
            if (holding(ai)) ai->SetWaitAfterShootMinMax(engine::Vec2(1e6f));
            held += holding(ai);
        }
    }
    for (auto _ : state) rt.Frame(FRAME);
    benchmark::DoNotOptimize(ball->velocity());
    state.counters["ai_holding"] = held;
    state.counters["ropes"] = static_cast<double>(rt.FindObjectsOfType<engine::Rope>().size());
    state.counters["colliders"] = CountColliders(rt);
}
BENCHMARK(BM_RaceLevelStep)->Unit(benchmark::kMicrosecond);

// One plan of the autoplay bot's hook planner on the largest level, from where the ball hangs and
// from points further along the race above the track: the fan of hook flights and the swing
// checks of every hold in reach, as at each of the bot's shots. Counter: plans that found a hold.
static void BM_HookPlan(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    engine::Rigidbody* ball = SwingOnLargestLevel(rt);
    const engine::Vec3 from = ball->transform()->position();
    tetherdash::HookPlanner planner;
    int plans = 0, found = 0;
    for (auto _ : state) {
        const tetherdash::HookPlan plan = planner.Plan(from + engine::Vec3(0.f, 0.f, 6.f * static_cast<float>(plans % 8)));
        found += plan.found;
        ++plans;
    }
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(std::max(plans, 1));
}
BENCHMARK(BM_HookPlan)->Unit(benchmark::kMicrosecond);

// The floor under BM_LevelStep/1: bare Bullet stepping the same bodies on the same shapes. The
// scene is set up as there (the largest level, the ball swung until its hook holds), then every
// object of the engine's Bullet world is copied into a plain Bullet world: its very shape, pose,
// flags, activation state, mass and inertia, velocities, damping, gravity, axis locks and sleep
// thresholds, and the hook's weld to the world. Only the rope differs: the ball hangs on a point
// constraint from the hook (the rope's own work is BM_LevelStep/2). Pairs are filtered as a plain
// Bullet program would: static and kinematic objects never pair with each other, and the layer
// matrix and "a body never touches its own colliders" hold as in the engine.
namespace {
struct BareFilter : btOverlapFilterCallback {
    const engine::PhysicsWorld* engineWorld = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // Each copy's user pointer is the engine object it was copied from.
        const auto* o0 = static_cast<const btCollisionObject*>(
            static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* o1 = static_cast<const btCollisionObject*>(
            static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        const engine::Rigidbody* b0 = engine::PhysicsWorld::BodyOf(o0);
        if (b0 && b0 == engine::PhysicsWorld::BodyOf(o1)) return false;
        return engineWorld->LayersCollide(engine::PhysicsWorld::LayerOf(o0), engine::PhysicsWorld::LayerOf(o1));
    }
};
}  // namespace

static void BM_BareBulletLevelStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    AddGameSubsystems(rt);
    auto config = LoadConfig(rt);
    LargestLevel(rt)->BuildLevel(*config);
    engine::Rigidbody* ballBody = SwingBall(rt);
    engine::PhysicsWorld& engineWorld = engine::PhysicsWorld::Get();
    btDiscreteDynamicsWorld& from = engineWorld.bullet();

    btDefaultCollisionConfiguration collisionConfig;
    btCollisionDispatcher dispatcher(&collisionConfig);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &collisionConfig);
    world.setGravity(from.getGravity());
    BareFilter filter;
    filter.engineWorld = &engineWorld;
    world.getPairCache()->setOverlapFilterCallback(&filter);

    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<const btRigidBody*, btRigidBody*>> bodies;  // engine body, its copy
    btRigidBody* ballCopy = nullptr;
    for (int i = 0; i < from.getNumCollisionObjects(); ++i) {
        btCollisionObject* o = from.getCollisionObjectArray()[i];
        // Plain Bullet: materials are the objects' own, no contact callback.
        const int flags = o->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        const bool fixed = (flags & (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) != 0;
        const int group = fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
        const int mask = fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
        if (const btRigidBody* b = btRigidBody::upcast(o)) {
            const float invMass = b->getInvMass();
            btRigidBody::btRigidBodyConstructionInfo info(invMass > 0.f ? 1.f / invMass : 0.f, nullptr,
                                                          const_cast<btCollisionShape*>(b->getCollisionShape()),
                                                          b->getLocalInertia());
            info.m_startWorldTransform = b->getWorldTransform();
            info.m_linearDamping = b->getLinearDamping();
            info.m_angularDamping = b->getAngularDamping();
            info.m_linearSleepingThreshold = b->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = b->getAngularSleepingThreshold();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setCollisionFlags(flags);
            copy->setFlags(b->getFlags());
            copy->setLinearFactor(b->getLinearFactor());
            copy->setAngularFactor(b->getAngularFactor());
            copy->setLinearVelocity(b->getLinearVelocity());
            copy->setAngularVelocity(b->getAngularVelocity());
            copy->setCcdMotionThreshold(b->getCcdMotionThreshold());
            copy->setCcdSweptSphereRadius(b->getCcdSweptSphereRadius());
            copy->setUserPointer(o);
            world.addRigidBody(copy.get(), group, mask);
            copy->setGravity(b->getGravity());
            copy->forceActivationState(b->getActivationState());
            if (b == ballBody->body()) ballCopy = copy.get();
            bodies.emplace_back(b, copy.get());
            objects.push_back(std::move(copy));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(flags);
            copy->setUserPointer(o);
            world.addCollisionObject(copy.get(), group, mask);
            copy->forceActivationState(o->getActivationState());
            objects.push_back(std::move(copy));
        }
    }
    // The engine's joints (a wheel's hinge) as the same Bullet constraints between the copies.
    auto copyOf = [&](const btRigidBody& b) -> btRigidBody* {
        if (&b == &btTypedConstraint::getFixedBody()) return &btTypedConstraint::getFixedBody();
        for (auto& [engineBody, copy] : bodies)
            if (engineBody == &b) return copy;
        return nullptr;
    };
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    int skipped = 0;
    for (int i = 0; i < from.getNumConstraints(); ++i) {
        btTypedConstraint* c = from.getConstraint(i);
        btRigidBody* a = copyOf(c->getRigidBodyA());
        btRigidBody* b = copyOf(c->getRigidBodyB());
        if (auto* hinge = dynamic_cast<btHingeConstraint*>(c); hinge && a && b) {
            auto copy = std::make_unique<btHingeConstraint>(*a, *b, hinge->getAFrame(), hinge->getBFrame());
            if (hinge->hasLimit()) copy->setLimit(hinge->getLowerLimit(), hinge->getUpperLimit());
            constraints.push_back(std::move(copy));
        } else if (auto* weld = dynamic_cast<btGeneric6DofConstraint*>(c); weld && a && b) {
            auto copy = std::make_unique<btGeneric6DofConstraint>(*a, *b, weld->getFrameOffsetA(),
                                                                  weld->getFrameOffsetB(), true);
            btVector3 lo, hi;
            weld->getLinearLowerLimit(lo);
            weld->getLinearUpperLimit(hi);
            copy->setLinearLowerLimit(lo);
            copy->setLinearUpperLimit(hi);
            weld->getAngularLowerLimit(lo);
            weld->getAngularUpperLimit(hi);
            copy->setAngularLowerLimit(lo);
            copy->setAngularUpperLimit(hi);
            constraints.push_back(std::move(copy));
        } else {
            ++skipped;
            continue;
        }
        world.addConstraint(constraints.back().get(), true);
    }
    // The hook holds its beam as the engine's weld to the world holds it: put back after each step.
    Ball* player = rt.FindObjectOfType<Ball>();
    const engine::Rigidbody* hookBody = player->BallHook->GetComponent<engine::Rigidbody>();
    btRigidBody* hookCopy = hookBody ? copyOf(*hookBody->body()) : nullptr;
    const btTransform hookPose = hookCopy ? hookCopy->getWorldTransform() : btTransform::getIdentity();
    // The rope's stand-in: the ball hangs from the point its rope holds.
    std::unique_ptr<btPoint2PointConstraint> hang;
    if (ballCopy) {
        const engine::Vec3 hold = player->BallHook->transform()->position();
        hang = std::make_unique<btPoint2PointConstraint>(
            *ballCopy, ballCopy->getWorldTransform().inverse() * btVector3(hold.x, hold.y, hold.z));
        world.addConstraint(hang.get());
    }
    for (auto _ : state) {
        world.stepSimulation(STEP, 0, STEP);
        if (hookCopy && !hookCopy->isStaticOrKinematicObject()) {
            hookCopy->setWorldTransform(hookPose);
            hookCopy->setInterpolationWorldTransform(hookPose);
            hookCopy->setLinearVelocity(btVector3(0, 0, 0));
            hookCopy->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    if (hang) world.removeConstraint(hang.get());
    for (auto& c : constraints) world.removeConstraint(c.get());
    for (auto& o : objects) {
        if (btRigidBody* b = btRigidBody::upcast(o.get())) world.removeRigidBody(b);
        else world.removeCollisionObject(o.get());
    }
    state.counters["objects"] = static_cast<double>(objects.size());
    state.counters["joints"] = static_cast<double>(constraints.size());
    state.counters["joints_skipped"] = skipped;
    state.counters["hooked"] = s_Attached ? 1 : 0;
}
BENCHMARK(BM_BareBulletLevelStep)->Unit(benchmark::kMicrosecond);
