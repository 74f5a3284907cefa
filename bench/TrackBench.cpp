// Track objects that move: a walking giant's rag-doll (eleven bodies on joints, driven by its
// muscles), twenty bodies floating in a pool, and one frame of a level with giants, water and
// movers beside a level of the same pieces' length without them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/track/BaseFluidInteractor.h"
#include "bench/SwingBall.h"

namespace track_bench {

constexpr float TRACK_STEP = 0.02f;
constexpr float TRACK_FRAME = 1.f / 60.f;

void AddTrackSubsystems(engine::Runtime& rt) {
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    rt.AddSubsystem(std::make_unique<engine::TweenManager>());
}

void Floor() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition(engine::Vec3(0.f, -0.5f, 0.f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(80.f, 1.f, 80.f));
}

}  // namespace track_bench

using track_bench::AddTrackSubsystems;
using track_bench::Floor;

// One physics step (with the frame around it) of the shipped walking giant: its pelvis carried
// along the track, eleven bodies on cone-twist and hinge joints, every bone posed on its joint in
// the walking stride.
static void BM_RagdollStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    AddTrackSubsystems(rt);
    Floor();
    engine::GameObject* giant =
        engine::Instantiate(*rt.assets().LoadTemplate("templates/track/WalkingGiant"));
    auto* ragdoll = giant->GetComponent<engine::Ragdoll>();
    for (int i = 0; i < 50; ++i) rt.Frame(track_bench::TRACK_STEP);  // settled into its stride
    for (auto _ : state) rt.Frame(track_bench::TRACK_STEP);
    state.counters["bodies"] = static_cast<double>(ragdoll->m_Bones.size());
    state.counters["head_y"] = giant->transform()->Find("Head")->position().y;
}
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond);

// One physics step of twenty crates floating in one wide pool, each buoyed, damped and drifted.
static void BM_BuoyancyStep(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    AddTrackSubsystems(rt);
    Floor();
    engine::GameObject* pool = engine::Instantiate(*rt.assets().LoadTemplate("templates/track/Pool"));
    pool->transform()->SetPosition(engine::Vec3(0.f, 3.f, 0.f));
    pool->transform()->SetLocalScale(engine::Vec3(4.f, 1.f, 4.f));
    const auto crate = rt.assets().LoadTemplate("templates/track/FloatingCrate");
    for (int i = 0; i < 20; ++i)
        engine::Instantiate(*crate, engine::Vec3(-9.f + 4.5f * (i % 5), 3.f, -18.f + 9.f * (i / 5)),
                            engine::QuatIdentity());
    for (int i = 0; i < 100; ++i) rt.Frame(track_bench::TRACK_STEP);
    int floating = 0;
    for (auto* f : rt.FindObjectsOfType<BaseFluidInteractor>()) floating += f->InFluidCount() > 0;
    for (auto _ : state) rt.Frame(track_bench::TRACK_STEP);
    state.counters["floating"] = floating;
}
BENCHMARK(BM_BuoyancyStep)->Unit(benchmark::kMicrosecond);

// One frame at 60 frames per second of the shipped level with both giants, the pools and the
// movers (Arg 1), and of the same level with each of those pieces swapped for a plain piece of
// the same length (Arg 0); no racers on either, and on both the ball swings on its rope from the
// first hook beam as a player left it. Their ratio is what the moving track costs.
static void BM_ObstacleLevelFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    AddGameSubsystems(rt);
    auto config = rt.assets().Load<GameConfig>("config/GameConfig");
    config->Init();
    auto level = rt.assets().Load<HCLevelConfig>("levels/moving/Colossus");
    auto built = std::make_shared<HCLevelConfig>(*level);
    built->IsAILevel = false;
    auto& pieces = built->LevelObjectConfigurations;
    const auto plain = rt.assets().LoadTemplate("levels/pieces/Machines");
    if (state.range(0) == 0)
        for (size_t i = 1; i + 1 < pieces.size(); ++i) pieces[i].LevelObject = plain;
    built->BuildLevel(*config);
    const bench_support::Swing swing = bench_support::SwingBall(rt, track_bench::TRACK_FRAME);
    for (int i = 0; i < 240; ++i) rt.Frame(track_bench::TRACK_FRAME);  // past the giants settling in
    for (auto _ : state) rt.Frame(track_bench::TRACK_FRAME);
    state.counters["pieces"] = static_cast<double>(pieces.size());
    state.counters["hooked"] = swing.attached ? 1 : 0;
    state.counters["ball_z"] = swing.body->transform()->position().z;
}
BENCHMARK(BM_ObstacleLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
