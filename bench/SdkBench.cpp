// Analytics calls as the game makes them: one notification through the facade into the local
// file (an append of one line), and the cost of a full file's rotation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "game/sdk/AnalyticsFileSink.h"
#include "game/sdk/AnalyticsService.h"
#include "game/sdk/StatsPublisher.h"

namespace {

std::filesystem::path BenchFolder() {
    const auto dir = std::filesystem::temp_directory_path() / ("td_bench_analytics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One level-start notification: the event log (closed) and an append to the file.
void BM_AnalyticsNotification(benchmark::State& state) {
    const auto dir = BenchFolder();
    engine::Runtime rt;
    Vexlo::Tech::AnalyticsService::Current()->Start(std::make_unique<Vexlo::Tech::AnalyticsFileSink>(
        (dir / Vexlo::Tech::AnalyticsFileSink::FILE_NAME).string(), int64_t{1} << 30));
    int level = 0;
    for (auto _ : state) Vexlo::Tech::StatsPublisher::LevelStart(++level);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsNotification);

// Appends into a small cap, so one event in about a hundred rotates the file.
void BM_AnalyticsAppendWithRotation(benchmark::State& state) {
    const auto dir = BenchFolder();
    Vexlo::Tech::AnalyticsFileSink sink((dir / Vexlo::Tech::AnalyticsFileSink::FILE_NAME).string(), 6 * 1024);
    const auto event = Vexlo::Tech::AnalyticsEvent{"design"}.Str("id", "Inventory_GetCoins");
    for (auto _ : state) sink.Write(event, 1.0);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsAppendWithRotation);

}  // namespace
