// Cost of the feedback calls game code makes many times a frame (sounds, haptics while cooling
// down, camera switches) and of spawning one named particle effect, on the boot scene's managers.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"

using namespace Vexlo::Tech;

namespace {
// A runtime with the framework registry built from the boot scene's template.
struct Framework {
    // The runtime member already exists when this body runs. Storage and haptics are added before
    // the template is instantiated, and one frame runs before a benchmark asks for a manager.
    Framework() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
        rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
        engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
        rt.Frame(1.f / 60);
    }
    // Looks the manager up through the VexloSDK singleton, so it needs a constructed Framework.
    // The benchmarks call it once before their loop, which keeps the lookup out of the timing.
    template <class T>
    T* Manager() {
        return VexloSDK::Instance()->GetManager<T>();
    }
    engine::Runtime rt;
};
}  // namespace

static void BM_SoundManagerPlayAudio(benchmark::State& state) {
    Framework fw;
    SoundManager* sound = fw.Manager<SoundManager>();
    for (auto _ : state) sound->PlayAudio(Bindings::Sounds::CoinCollection, 1.1f, 0.8f);
}
BENCHMARK(BM_SoundManagerPlayAudio);

static void BM_HapticManagerDroppedDuringCoolDown(benchmark::State& state) {
    Framework fw;
    HapticManager* haptics = fw.Manager<HapticManager>();
    // This untimed call starts the cooldown, so the loop measures the calls that follow it. No
    // frame is run in between.
    haptics->PlayHaptic(HapticTypes::LightImpact);
    for (auto _ : state) haptics->PlayHaptic(HapticTypes::LightImpact);
}
BENCHMARK(BM_HapticManagerDroppedDuringCoolDown);

static void BM_CameraSwitcherSwitchPermanent(benchmark::State& state) {
    Framework fw;
    fw.rt.scenes().LoadBuildList();
    fw.rt.scenes().LoadScene(1);
    // Fetched after the scene is loaded, and once only, so the loop times the switch alone.
    CameraSwitcher* switcher = CameraSwitcher::Instance();
    bool top = false;
    for (auto _ : state) {
        // Alternates the target, starting with TopCam, so that no iteration asks for the camera
        // the previous one chose.
        top = !top;
        switcher->SwitchCameraPermanent(top ? Bindings::Cameras::TopCam : Bindings::Cameras::Default);
    }
}
BENCHMARK(BM_CameraSwitcherSwitchPermanent);

static void BM_ParticleManagerPlayParticle(benchmark::State& state) {
    Framework fw;
    ParticleManager* particles = fw.Manager<ParticleManager>();
    for (auto _ : state) {
        engine::ParticleSystem* ps = particles->PlayParticle(Bindings::Particles::HookHit, engine::Vec3(0.f));
        state.PauseTiming();
        // Each spawned effect is removed before the next iteration, otherwise instances would pile
        // up and later spawns would run in an ever fuller scene. The pause keeps this removal out
        // of the spawn cost.
        engine::DestroyImmediate(ps->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParticleManagerPlayParticle)->Unit(benchmark::kMicrosecond);
