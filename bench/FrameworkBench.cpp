// Framework costs on the hot paths: raising a bus event, fetching a manager, changing state.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/IStateBehaviour.h"
#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"

using namespace Vexlo::Tech;

namespace {
class Counter : public engine::Component {
public:
    int heard = 0;
    void OnEvent(const std::any&) { ++heard; }
};

class StateA : public IState {};
class StateB : public IState {};
class Flipper : public IStateBehaviour<Flipper> {
protected:
    StateMap CreateStates() override {
        StateMap states;
        AddState<StateA>(states);
        AddState<StateB>(states);
        return states;
    }
};
}  // namespace

// One trigger delivered to 100 listeners (the event log closed, as in a plain run).
static void BM_EventManagerTrigger100Listeners(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    auto* bus = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    bus->Init();
    for (int i = 0; i < 100; ++i) {
        auto* c = engine::GameObject::Create("Listener")->AddComponent<Counter>();
        bus->StartListening(Bindings::Events::OnLevelLoaded, {c, &Counter::OnEvent});
    }
    for (auto _ : state) bus->TriggerEvent(Bindings::Events::OnLevelLoaded, 3);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EventManagerTrigger100Listeners);

// A registry lookup by exact class.
static void BM_VexloSDKGetManager(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    rt.scenes().LoadBuildList();
    rt.scenes().LoadScene(0);
    VexloSDK* sdk = VexloSDK::Existing();
    for (auto _ : state) benchmark::DoNotOptimize(sdk->GetManager<TimeManager>());
}
BENCHMARK(BM_VexloSDKGetManager);

// A state change with exit, enter and the notification (no listeners, log closed).
static void BM_StateMachineChangeState(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Runtime rt;
    auto* f = engine::GameObject::Create("Ball")->AddComponent<Flipper>();
    bool a = false;
    for (auto _ : state) {
        if (a) {
            f->ChangeState<StateA>();
        } else {
            f->ChangeState<StateB>();
        }
        a = !a;
    }
}
BENCHMARK(BM_StateMachineChangeState);
