// The whole game headless with the bot playing the first six shipped levels, as
// `tetherdash --headless --autoplay --levels 6` runs it: game seconds per wall second, frames,
// physics steps and heap allocations per frame. Its floor is BM_BareBulletLevelStep: bare Bullet
// on the largest level's shapes, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "tests/support/AllocationCounter.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

constexpr int AUTOPLAY_LEVELS = 6;
constexpr float AUTOPLAY_FRAME = 1.f / 60.f;

struct AutoplayRun {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    uint64_t frames = 0;
    uint64_t steps = 0;
    long allocations = 0;
    bool won = false;
};

AutoplayRun PlayLevels(uint64_t seed) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("td_bench_autoplay_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    AutoplayRun run;
    {
        engine::RuntimeOptions options;
        options.dataDir = data.string();
        options.seed = seed;
        engine::Runtime rt(options);
        rt.AddSubsystem(std::make_unique<engine::Storage>(options.dataDir));
        rt.AddSubsystem(std::make_unique<engine::AudioSystem>());
        rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
        rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
        rt.AddSubsystem(std::make_unique<engine::CameraRig>());
        rt.AddSubsystem(std::make_unique<engine::TweenManager>());
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>())->SetBuildsDrawList(false);
        auto* bot = rt.AddSubsystem(std::make_unique<tetherdash::AutoplayBot>(AUTOPLAY_LEVELS));
        const auto start = std::chrono::steady_clock::now();
        const allocation_counter::Scope allocations;
        rt.scenes().LoadBuildList();
        rt.scenes().LoadScene(0);
        while (!bot->finished() && !rt.isQuitting() && rt.time().time < 1200.0) rt.Frame(AUTOPLAY_FRAME);
        run.allocations = allocations.count();
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.gameSeconds = rt.time().time;
        run.frames = rt.time().frameCount;
        run.steps = rt.time().fixedStepCount;
        run.won = static_cast<int>(bot->results().size()) >= AUTOPLAY_LEVELS;
    }
    fs::remove_all(data);
    return run;
}

}  // namespace

static void BM_HeadlessAutoplay(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    AutoplayRun total;
    for (auto _ : state) {
        const AutoplayRun run = PlayLevels(3);
        total.gameSeconds += run.gameSeconds;
        total.wallSeconds += run.wallSeconds;
        total.frames += run.frames;
        total.steps += run.steps;
        total.allocations += run.allocations;
        total.won = run.won;
    }
    state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
    state.counters["us_per_frame"] = 1e6 * total.wallSeconds / static_cast<double>(total.frames);
    state.counters["steps_per_frame"] = static_cast<double>(total.steps) / static_cast<double>(total.frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(total.allocations) / static_cast<double>(total.frames);
    state.counters["won"] = total.won ? 1 : 0;
}
BENCHMARK(BM_HeadlessAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
