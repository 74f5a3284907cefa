#pragma once
// Turns a SoundPreset into an AudioClip: oscillators and filtered noise shaped by envelopes and
// pitch sweeps. Pure and deterministic: the same preset gives the same samples on every run.
#include "engine/audio/AudioClip.h"

namespace engine {

class SoundPreset;
struct SoundLayer;

class SoundSynth {
public:
    // Peak level a clip is normalised down to when its layers sum above it, so loud presets
    // never clip in the mixer before the master volume.
    static constexpr float PEAK_LIMIT = 0.9f;

    static AudioClip Render(const SoundPreset& preset, int sampleRate);
    // The envelope level of a layer at t seconds from its own start.
    static float EnvelopeAt(const SoundLayer& layer, float t);
};

}  // namespace engine
