// Level cost: building a level of N shipped pieces and the largest shipped level (as a reload
// of the game scene does), and one frame of the largest level with a ball swinging on a rope
// from a hook beam, beside the same static shapes stepped in bare Bullet.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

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
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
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
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "bench/SwingBall.h"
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

// The same static shapes as the largest level (its mesh colliders as triangle meshes, its boxes
// as boxes, at the poses the build gave them) and one sphere on a point constraint, stepped in
// bare Bullet: the floor under BM_LevelStep's physics share.
static void BM_BareBulletLevelStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    auto config = LoadConfig(rt);
    LargestLevel(rt)->BuildLevel(*config);
    struct Mesh {
        std::vector<int> indices;
        std::vector<float> positions;
        std::unique_ptr<btTriangleIndexVertexArray> data;
    };
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<btCollisionShape*, btTransform>> placed;
    rt.ForEachObject([&](engine::GameObject& go) {
        const engine::Vec3 scale = go.transform()->lossyScale();
        const engine::Vec3 p = go.transform()->position();
        const engine::Quat q = go.transform()->rotation();
        const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        if (auto* mc = go.GetComponent<engine::MeshCollider>(); mc && !mc->indices().empty()) {
            auto m = std::make_unique<Mesh>();
            for (uint32_t i : mc->indices()) m->indices.push_back(static_cast<int>(i));
            for (const engine::Vec3& v : mc->positions())
                for (int k = 0; k < 3; ++k) m->positions.push_back(v[k] * scale[k]);
            m->data = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m->indices.size() / 3), m->indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(mc->positions().size()), m->positions.data(),
                static_cast<int>(3 * sizeof(float)));
            shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(m->data.get(), true));
            meshes.push_back(std::move(m));
            placed.emplace_back(shapes.back().get(), pose);
        } else if (auto* box = go.GetComponent<engine::BoxCollider>()) {
            const engine::Vec3 half = 0.5f * box->size() * scale;
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            placed.emplace_back(shapes.back().get(), pose);
        }
    });
    btDefaultCollisionConfiguration collisionConfig;
    btCollisionDispatcher dispatcher(&collisionConfig);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &collisionConfig);
    world.setGravity(btVector3(0, -9.81f, 0));
    for (auto& [shape, pose] : placed) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(pose);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    const engine::Vec3 bar = rt.Find("Bar")->transform()->position();
    btSphereShape sphere(0.5f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1.f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &sphere, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(bar.x, bar.y - 4.f, bar.z - 3.f));
    btRigidBody ball(info);
    ball.setActivationState(DISABLE_DEACTIVATION);
    ball.setLinearVelocity(btVector3(0, 0, 6));
    world.addRigidBody(&ball);
    btPoint2PointConstraint hang(ball, btVector3(0, 4.f, 3.f));
    world.addConstraint(&hang);
    for (auto _ : state) world.stepSimulation(STEP, 0, STEP);
    world.removeConstraint(&hang);
    world.removeRigidBody(&ball);
    for (auto& o : objects) world.removeCollisionObject(o.get());
    state.counters["colliders"] = static_cast<double>(objects.size());
}
BENCHMARK(BM_BareBulletLevelStep)->Unit(benchmark::kMicrosecond);
