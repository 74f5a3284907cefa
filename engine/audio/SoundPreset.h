#pragma once
// A sound described as data (content/sounds/*.json): layers of tones and noise, each with its own
// timing, ADSR envelope and pitch sweep. The audio system synthesises one clip from each preset.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

enum class SoundWave { Sine, Square, Triangle, Saw, Noise };

// The limits of the numbers that size a clip (it is synthesised whole at start-up): each time
// of a layer at most 10 s, a clip at most 30 s, at most 64 layers. Past them a preset is refused.
constexpr float MAX_SOUND_LAYER_SECONDS = 10.f;
constexpr float MAX_SOUND_CLIP_SECONDS = 30.f;
constexpr size_t MAX_SOUND_LAYERS = 64;

// Attack, decay and release in seconds; sustain is a level in [0, 1]. Release starts at the
// end of the layer's length, so a layer rings for length + release.
struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    void Fields(FieldVisitor& f);
};

struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    float start = 0.f;         // seconds from the clip's start
    float length = 0.1f;       // seconds before the release begins
    float frequency = 440.f;   // Hz at the layer's start (noise: the low-pass cutoff)
    float frequencyEnd = 0.f;  // Hz at the end of length; 0 keeps frequency (no sweep)
    float sweepCurve = 1.f;    // 1 sweeps evenly; above 1 the sweep happens late, below 1 early
    float gain = 1.f;
    float vibratoRate = 0.f;   // Hz
    float vibratoDepth = 0.f;  // fraction of the frequency
    float duty = 0.5f;         // square waves: the high part of each period
    unsigned seed = 1;         // noise: the pattern, so every run synthesises the same samples
    SoundEnvelope envelope;
    void Fields(FieldVisitor& f);
};

class SoundPreset : public Asset {
public:
    // The name sounds are played by; the file's name when empty.
    std::string name;
    // Seconds of the clip; 0: as long as the longest layer with its release.
    float duration = 0.f;
    float gain = 1.f;
    std::vector<SoundLayer> layers;

    void Fields(FieldVisitor& f) override;
    void OnLoaded() override;
    // The length the clip gets, in seconds.
    float ClipSeconds() const;
};

}  // namespace engine
