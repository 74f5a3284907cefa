// The player's ball at play: one 0.02 s frame with the ball swinging on its two ropes under a
// latched hook (the pulling rope, the visible rope, the hook's weld and the speed limiter).
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallReadyToAim.h"
#include "tests/support/GameRuntime.h"

namespace {

void BM_BallSwingingFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Runtime rt;
    auto* input = AddGameSubsystems(rt);
    rt.scenes().LoadBuildList();
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
    const nlohmann::json hold = {{"name", "Hold"},
                                 {"layer", 29},
                                 {"position", {0, 16, 8}},
                                 {"components", {{{"type", "BoxCollider"}, {"m_Size", {3, 1, 3}}}}}};
    engine::Instantiate(engine::Template("bench/hold.json", hold));
    const nlohmann::json start = {{"name", "Start"},
                                  {"position", {0, 4, 0}},
                                  {"components", {{{"type", "BoxCollider"}, {"m_Size", {4, 1, 6}}}}}};
    engine::Instantiate(engine::Template("bench/start.json", start));
    Ball* ball =
        engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/Ball"))->GetComponentInChildren<Ball>();
    ball->transform()->SetPosition(engine::Vec3(0.f, 5.f, 0.f));
    // Two steps at rest first: a kinematic body carries the speed of its last move.
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    ball->MarkReadyForGame();
    input->SetScript(
        engine::InputScript::Parse("0.1 down 360 900\n0.15 move 330 940\n0.2 move 300 980\n0.3 up\n"));
    while (rt.time().time < 1.5) rt.Frame(0.02f);
    if (!ball->IsInState<BallReadyToAim>() || !ball->SpawnedRopeController()) state.SkipWithError("no latch");
    for (auto _ : state) rt.Frame(0.02f);
}
BENCHMARK(BM_BallSwingingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
