// Cost of sound: synthesising every preset at start-up, and the device callback's mix.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

// Start-up: load and synthesise content/sounds/ (the audio system's constructor, no device).
static void BM_AudioSynthesizeAllPresets(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    for (auto _ : state) {
        Runtime rt;
        AudioSystem audio(AudioSettings{.openDevice = false});
        benchmark::DoNotOptimize(audio.clips().size());
    }
}
BENCHMARK(BM_AudioSynthesizeAllPresets)->Unit(benchmark::kMillisecond);

// One 512-frame device buffer (10.7 ms of sound at 48 kHz) with N voices at mixed pitches.
static void BM_AudioMixBuffer(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    AudioSystem audio(AudioSettings{.openDevice = false});
    AudioMixer mixer;
    std::vector<const AudioClip*> clips;
    for (const auto& [name, clip] : audio.clips()) clips.push_back(clip.get());
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) mixer.Play(clips[i % clips.size()], 0.5f, 0.8f + 0.1f * i, true);
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_AudioMixBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
