// Spline query costs: projecting a point (the AI and slides do it every frame per ball) and
// evaluating a pose by percent, on a winding track of N control points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineComputer.h"

namespace {
// A track that winds left and right and climbs, a control point every 4-7 units.
engine::SplineComputer* MakeTrack(int points) {
    std::vector<engine::SplinePoint> pts(static_cast<size_t>(points));
    float z = 0.f;
    for (int i = 0; i < points; ++i) {
        z += 4.f + 3.f * engine::Runtime::Get().random().Value();
        pts[static_cast<size_t>(i)].position = {6.f * std::sin(0.4f * static_cast<float>(i)),
                                                0.5f * static_cast<float>(i), z};
    }
    auto* s = engine::GameObject::Create("track")->AddComponent<engine::SplineComputer>();
    s->SetPoints(pts);
    s->Rebuild();
    return s;
}

// Points a little off the track: the balls riding it.
std::vector<engine::Vec3> Probes(const engine::SplineComputer& s, int count) {
    std::vector<engine::Vec3> out;
    engine::Random& r = engine::Runtime::Get().random();
    for (int i = 0; i < count; ++i) {
        const engine::SplineSample at = s.Evaluate(r.Value());
        out.push_back(at.position + at.right * r.Range(-2.f, 2.f) + at.up * r.Range(0.f, 1.f));
    }
    return out;
}
}  // namespace

static void BM_SplineProject(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    const engine::SplineComputer* s = MakeTrack(static_cast<int>(state.range(0)));
    const std::vector<engine::Vec3> probes = Probes(*s, 256);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->Project(probes[i++ & 255]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineProject)->Arg(10)->Arg(50)->Arg(200);

static void BM_SplineEvaluate(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    const engine::SplineComputer* s = MakeTrack(static_cast<int>(state.range(0)));
    std::vector<double> percents;
    for (int i = 0; i < 256; ++i) percents.push_back(rt.random().Value());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->Evaluate(percents[i++ & 255]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineEvaluate)->Arg(10)->Arg(50)->Arg(200);
