// Storage costs: serializing a save record in and out of memory, and the durable writes
// (temporary file, fsync, rename, folder fsync) behind a commit, a preference change and the coin
// balance stored at each pickup.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveFile.h"

namespace {
struct Slot {
    int level = 0;
    float progress = 0.f;
    void Fields(engine::FieldVisitor& f) {
        f("level", level);
        f("progress", progress);
    }
};
// About the size of the game's biggest record: an inventory of a few hundred entries.
struct Inventory {
    int coins = 0;
    std::vector<int> owned;
    std::map<std::string, Slot> slots;
    void Fields(engine::FieldVisitor& f) {
        f("coins", coins);
        f("owned", owned);
        f("slots", slots);
    }
};

Inventory MakeInventory() {
    Inventory inv;
    inv.coins = 123456;
    for (int i = 0; i < 200; ++i) inv.owned.push_back(i * 3);
    for (int i = 0; i < 100; ++i)
        inv.slots["slot" + std::to_string(i)] = {i, 0.25f * static_cast<float>(i % 4)};
    return inv;
}

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tetherdash-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
}  // namespace

static void BM_SaveFileSetGetRecord(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::SaveFile save("");
    save.Init();
    const Inventory inv = MakeInventory();
    for (auto _ : state) {
        save.Set("inventory", inv);
        Inventory back = save.Get<Inventory>("inventory");
        benchmark::DoNotOptimize(back.coins);
    }
}
BENCHMARK(BM_SaveFileSetGetRecord);

static void BM_SaveFileCommit(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    BenchDir dir;
    engine::SaveFile save(dir.path());
    save.Init();
    const Inventory inv = MakeInventory();
    for (int i = 0; i < 20; ++i) save.Set("inventory" + std::to_string(i), inv);
    for (auto _ : state) {
        if (!save.Commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_SaveFileCommit)->Unit(benchmark::kMillisecond);

static void BM_PrefsSetInt(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    BenchDir dir;
    engine::PrefsStore prefs(dir.path());
    prefs.Load();
    for (int i = 0; i < 30; ++i) prefs.SetString("key" + std::to_string(i), "value");
    int n = 0;
    for (auto _ : state) prefs.SetInt("Coins", ++n);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

// A frame in which the ball picks up `range(0)` coins, each storing the balance, beside a save
// about the size of a campaign's (a few kilobytes). Arg 0 = 0: each store written through at
// once; 1: stored for the frame's end, one write for the frame.
static void BM_CoinPickupStore(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    BenchDir dir;
    engine::SaveFile save(dir.path());
    save.Init();
    const Inventory inv = MakeInventory();
    save.Set("inventory", inv);
    save.Commit();
    const bool atFrameEnd = state.range(1) != 0;
    int coins = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            if (atFrameEnd) {
                save.WriteAtFrameEnd("coins", ++coins);
            } else if (!save.WriteThrough("coins", ++coins)) {
                state.SkipWithError("write failed");
            }
        }
        if (!save.FlushFrameWrites()) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoinPickupStore)->ArgNames({"coins", "at_frame_end"})->ArgsProduct({{1, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);
