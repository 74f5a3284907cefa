// Tween costs: a frame with many tweens running.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// 10,000 objects each moving under its own endless yoyo tween; one frame per iteration.
static void BM_Tweens10000(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    rt.AddSubsystem(std::make_unique<engine::TweenManager>());
    for (int i = 0; i < 10000; ++i) {
        engine::Transform* t = engine::GameObject::Create("mover")->transform();
        engine::Tweens::Move(t, engine::Vec3(static_cast<float>(i % 100), 1.f, 2.f), 1.f + 0.001f * (i % 7))
            .SetEase(i % 2 ? engine::Ease::InOutSine : engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    rt.Frame(1.f / 60);
    for (auto _ : state) rt.Frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Tweens10000);
