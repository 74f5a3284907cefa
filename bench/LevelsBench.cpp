// Level build cost: a level of N track pieces from the shipped pieces (each chained along its
// spline and placing its path objects), rebuilt each iteration as a reload of the game scene
// does.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"

static void BM_LevelBuild(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    auto config = rt.assets().Load<GameConfig>("config/GameConfig");
    HCLevelConfig level;
    const char* pieces[] = {"levels/pieces/Straight", "levels/pieces/Drop"};
    for (int i = 0; i < state.range(0); ++i) {
        HCLevelConfig::Configuration c;
        c.LevelObject = rt.assets().LoadTemplate(pieces[i % 2]);
        level.LevelObjectConfigurations.push_back(c);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.BuildLevel(*config));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LevelBuild)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
