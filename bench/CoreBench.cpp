// Engine core costs: per-frame updates and instantiating big templates.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace {
class Spinner : public engine::Component {
public:
    float m_Speed = 1.f;
    float angle = 0.f;
    // The key must match the "m_Speed" written in the template below; angle is running state and
    // is not exposed.
    void Fields(engine::FieldVisitor& f) override { f("m_Speed", m_Speed); }
    void Update() override { angle += m_Speed * engine::GameTime().deltaTime; }
};
// The template below names this class by the string "Spinner", so renaming it means changing that
// text too.
ENGINE_COMPONENT(Spinner)
}  // namespace

static void BM_Update10000Components(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::GameObject::Create("holder");
        for (int j = 0; j < 100; ++j) go->AddComponent<Spinner>();
    }
    // One untimed frame first, so that work done only on the first frame stays out of the loop.
    rt.Frame(1.f / 60);
    for (auto _ : state) rt.Frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10000Components);

static void BM_Instantiate1000ObjectTemplate(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    nlohmann::json children = nlohmann::json::array();
    // 999 children and the root "Big" make the 1000 objects that the item count below relies on.
    for (int i = 0; i < 999; ++i)
        children.push_back({{"name", "piece" + std::to_string(i)},
                            {"position", {i, 0, 0}},
                            {"components", {{{"type", "Spinner"}, {"m_Speed", i}}}}});
    const engine::Template t("bench/big.json", {{"name", "Big"}, {"children", children}});
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate(t);
        // Destroying is timed together with instantiating. It has to be immediate: no frame runs
        // in this loop, and each copy must be gone before the next is built.
        engine::DestroyImmediate(go);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate1000ObjectTemplate)->Unit(benchmark::kMillisecond);
