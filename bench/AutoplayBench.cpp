// The whole game headless with the bot playing the first six shipped levels, as
// `tetherdash --headless --autoplay --levels 6` runs it: game seconds per wall second, frames,
// physics steps and heap allocations per frame (all frames, and the race frames alone: the
// player's ball aiming, flying, hanging or sliding; the bot's own work is not counted), and the
// level change hitch (the frame that switches the scene and builds the level, plus the next; CPU
// time of the game's thread, and wall time).
// Its floor is BM_BareBulletLevelStep: bare Bullet on the largest level's bodies and shapes, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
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
#include "game/ball/Ball.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "game/race/LevelManager.h"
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
    uint64_t raceFrames = 0;
    long raceAllocations = 0;
    int switches = 0;
    double switchSeconds = 0.0;     // summed over the level changes
    double maxSwitchSeconds = 0.0;  // the longest one
    double switchWallSeconds = 0.0;  // the same in wall time (save writes reach the disk in it)
    double maxSwitchWallSeconds = 0.0;
    bool won = false;
};

// Around the bot's Input: its allocations are the harness's, not the game's.
class CountPause final : public engine::Subsystem {
public:
    CountPause(bool pause, int order) : m_pause(pause), m_order(order) {}
    int Order() const override { return m_order; }
    void Input() override { allocation_counter::paused = m_pause; }

private:
    bool m_pause;
    int m_order;
};

// CPU time of this thread: a level change's cost without the other work on a shared machine.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The player's ball aiming, flying, hanging or sliding in a level that is not over yet.
bool Racing(const Ball* ball, const LevelManager* level) {
    if (level && level->IsGameOver()) return false;
    return ball && (ball->IsInState<BallAiming>() || ball->IsInState<BallShoot>() ||
                    ball->IsInState<BallReadyToAim>() || ball->IsInState<BallSliding>());
}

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
        options.drawsFrames = false;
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
        rt.AddSubsystem(std::make_unique<CountPause>(true, tetherdash::AutoplayBot::ORDER - 1));
        rt.AddSubsystem(std::make_unique<CountPause>(false, tetherdash::AutoplayBot::ORDER + 1));
        const auto start = std::chrono::steady_clock::now();
        const allocation_counter::Scope allocations;
        rt.scenes().LoadBuildList();
        rt.scenes().LoadScene(0);
        engine::Ref<Ball> ball;
        engine::Ref<LevelManager> level;
        double switchStarted = -1.0;  // CPU seconds of the switching frame, while its next one runs
        double switchWallStarted = 0.0;
        while (!bot->finished() && !rt.isQuitting() && rt.time().time < 1200.0) {
            if ((!ball || !level) && rt.time().frameCount % 30 == 0) {
                allocation_counter::paused = true;  // the look-ups are the harness's
                if (!ball) ball = rt.FindObjectOfType<Ball>();
                if (!level) level = rt.FindObjectOfType<LevelManager>();
                allocation_counter::paused = false;
            }
            const bool racing = Racing(ball.Get(), level.Get());
            const engine::Scene* scene = rt.scenes().GetActiveScene();
            const long before = allocation_counter::allocations.load();
            const double frameStart = ThreadSeconds();
            const auto wallStart = std::chrono::steady_clock::now();
            rt.Frame(AUTOPLAY_FRAME);
            const double took = ThreadSeconds() - frameStart;
            const double wallTook =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            // A frame that starts or ends the race (the finish and its saves) is not a race frame.
            if (racing && Racing(ball.Get(), level.Get())) {
                ++run.raceFrames;
                run.raceAllocations += allocation_counter::allocations.load() - before;
            }
            if (switchStarted >= 0.0) {
                const double hitch = switchStarted + took;
                run.switchSeconds += hitch;
                run.maxSwitchSeconds = std::max(run.maxSwitchSeconds, hitch);
                const double wallHitch = switchWallStarted + wallTook;
                run.switchWallSeconds += wallHitch;
                run.maxSwitchWallSeconds = std::max(run.maxSwitchWallSeconds, wallHitch);
                ++run.switches;
                switchStarted = -1.0;
            }
            if (scene && rt.scenes().GetActiveScene() != scene) {
                switchStarted = took;
                switchWallStarted = wallTook;
            }
        }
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
        total.raceFrames += run.raceFrames;
        total.raceAllocations += run.raceAllocations;
        total.switches += run.switches;
        total.switchSeconds += run.switchSeconds;
        total.maxSwitchSeconds = std::max(total.maxSwitchSeconds, run.maxSwitchSeconds);
        total.switchWallSeconds += run.switchWallSeconds;
        total.maxSwitchWallSeconds = std::max(total.maxSwitchWallSeconds, run.maxSwitchWallSeconds);
        total.won = run.won;
    }
    state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
    state.counters["us_per_frame"] = 1e6 * total.wallSeconds / static_cast<double>(total.frames);
    state.counters["steps_per_frame"] = static_cast<double>(total.steps) / static_cast<double>(total.frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(total.allocations) / static_cast<double>(total.frames);
    state.counters["race_allocs_per_frame"] = static_cast<double>(total.raceAllocations) /
                                              static_cast<double>(std::max<uint64_t>(1, total.raceFrames));
    state.counters["switch_ms_mean"] = 1e3 * total.switchSeconds / std::max(1, total.switches);
    state.counters["switch_ms_max"] = 1e3 * total.maxSwitchSeconds;
    state.counters["switch_wall_ms_mean"] = 1e3 * total.switchWallSeconds / std::max(1, total.switches);
    state.counters["switch_wall_ms_max"] = 1e3 * total.maxSwitchWallSeconds;
    state.counters["won"] = total.won ? 1 : 0;
}
BENCHMARK(BM_HeadlessAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
