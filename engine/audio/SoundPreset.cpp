/*
 * Maps sound presets to named data fields and checks the loaded values before synthesis uses them.
 * The Fields methods nest, from preset to layers to envelope, and OnLoaded then rejects what the
 * synthesiser's formulas cannot take. ClipSeconds gives the length that SoundSynth::Render
 * allocates.
 */
#include "engine/audio/SoundPreset.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ENUM(engine::SoundWave, Sine, Square, Triangle, Saw, Noise)

namespace engine {

ENGINE_ASSET(SoundPreset)

void SoundEnvelope::Fields(FieldVisitor& f) {
    f("attack", attack, 0.f, MAX_SOUND_LAYER_SECONDS);
    f("decay", decay, 0.f, MAX_SOUND_LAYER_SECONDS);
    f("sustain", sustain);
    f("release", release, 0.f, MAX_SOUND_LAYER_SECONDS);
}

void SoundLayer::Fields(FieldVisitor& f) {
    f("wave", wave);
    f("start", start, 0.f, MAX_SOUND_LAYER_SECONDS);
    f("length", length, 0.f, MAX_SOUND_LAYER_SECONDS);
    f("frequency", frequency);
    f("frequencyEnd", frequencyEnd);
    f("sweepCurve", sweepCurve);
    f("gain", gain);
    f("vibratoRate", vibratoRate);
    f("vibratoDepth", vibratoDepth);
    f("duty", duty);
    f("seed", seed);
    f("envelope", envelope);
}

void SoundPreset::Fields(FieldVisitor& f) {
    f("name", name);
    f("duration", duration, 0.f, MAX_SOUND_CLIP_SECONDS);
    f("gain", gain);
    f("layers", layers);
}

void SoundPreset::OnLoaded() {
    const std::string file = assetPath();
    // An unnamed preset takes its file's stem, so "sounds/hit.json" becomes "hit".
    if (name.empty()) name = std::filesystem::path(file).stem().string();
    // Values a synthesiser cannot honour stop the load instead of producing silence or noise.
    if (duration < 0.f) throw ContentError(file, "/duration", "a duration of 0 or more seconds");
    if (layers.empty()) throw ContentError(file, "/layers", "at least one layer");
    if (layers.size() > MAX_SOUND_LAYERS)
        throw ContentError(file, "/layers", "at most " + std::to_string(MAX_SOUND_LAYERS) + " layers, not " +
                                                std::to_string(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
        const SoundLayer& l = layers[i];
        // Indices count from 0, so a bad duty in the third layer is reported at "/layers/2/duty".
        const std::string at = "/layers/" + std::to_string(i);
        if (l.start < 0.f) throw ContentError(file, at + "/start", "a start of 0 or more seconds");
        // FrequencyAt divides by the length, so zero must not get through.
        if (l.length <= 0.f) throw ContentError(file, at + "/length", "a length above 0 seconds");
        // The start frequency is the divisor of the sweep ratio in FrequencyAt.
        if (l.frequency <= 0.f) throw ContentError(file, at + "/frequency", "a frequency above 0 Hz");
        if (l.frequencyEnd < 0.f)
            throw ContentError(file, at + "/frequencyEnd", "0 (no sweep) or a frequency in Hz");
        // An exponent of 0 would put the layer at its end frequency from the first sample, since
        // pow(0, 0) is 1.
        if (l.sweepCurve <= 0.f) throw ContentError(file, at + "/sweepCurve", "a curve exponent above 0");
        // At 0 or 1 a square wave would hold one level and make no tone.
        if (l.duty <= 0.f || l.duty >= 1.f) throw ContentError(file, at + "/duty", "a duty between 0 and 1");
        const SoundEnvelope& e = l.envelope;
        if (e.attack < 0.f || e.decay < 0.f || e.release < 0.f)
            throw ContentError(file, at + "/envelope", "attack, decay and release of 0 or more seconds");
        if (e.sustain < 0.f || e.sustain > 1.f)
            throw ContentError(file, at + "/envelope/sustain", "a level in [0, 1]");
    }
}

float SoundPreset::ClipSeconds() const {
    if (duration > 0.f) return duration;
    float end = 0.f;
    for (const SoundLayer& l : layers) end = std::max(end, l.start + l.length + l.envelope.release);
    return end;
}

}  // namespace engine
