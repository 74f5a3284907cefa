/*
 * Renders a preset into mono float samples by adding every layer into one zeroed buffer, then
 * scaling the whole. For each sample RenderLayer takes the swept frequency, drives an oscillator
 * or a noise filter with it, and multiplies by the layer's gain and envelope. Peak limiting waits
 * until all layers are in, because only the sum shows the real peak.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundPreset.h"

namespace engine {
namespace {

constexpr double TWO_PI = 6.283185307179586;

// White noise from a hash of the sample index: repeatable per layer seed and independent of the
// game's random stream, so synthesising sounds never shifts gameplay draws.
float HashNoise(uint32_t index, uint32_t seed) {
    uint32_t x = index * 0x9E3779B1u ^ (seed * 0x85EBCA77u + 0x27D4EB2Fu);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Dividing by 2^31 and subtracting 1 maps the 32-bit hash to -1..1: 0 gives -1 and 2^31 gives
    // 0.
    return static_cast<float>(x) / 2147483648.f - 1.f;
}

float Oscillator(SoundWave wave, double phase, float duty) {
    const double p = phase - std::floor(phase);  // [0, 1)
    switch (wave) {
        case SoundWave::Sine:
            return static_cast<float>(std::sin(TWO_PI * p));
        case SoundWave::Square:
            return p < duty ? 1.f : -1.f;
        case SoundWave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back; phases 0.25 and 0.75 both
            // give 0.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case SoundWave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case SoundWave::Noise:
            break;
    }
    return 0.f;
}

// With curve 1, a sweep from 400 to 100 Hz passes 200 Hz halfway: 400 * 0.25^0.5. With curve 2 it
// is still near 283 Hz there.
float FrequencyAt(const SoundLayer& l, float t) {
    if (l.frequencyEnd <= 0.f) return l.frequency;
    // The clamp holds the end frequency through the release, when t is past length.
    const float u = std::clamp(t / l.length, 0.f, 1.f);
    const float shaped = std::pow(u, l.sweepCurve);
    // Sweep in pitch (exponentially in Hz), the way the ear hears an even glide.
    return l.frequency * std::pow(l.frequencyEnd / l.frequency, shaped);
}

void RenderLayer(const SoundLayer& l, int sampleRate, std::vector<float>& out) {
    const size_t first = static_cast<size_t>(std::lround(l.start * sampleRate));
    const float ring = l.length + l.envelope.release;
    const size_t count = static_cast<size_t>(std::lround(ring * sampleRate));
    const float dt = 1.f / static_cast<float>(sampleRate);
    // Phase is summed sample by sample rather than computed as f * t, so a changing frequency
    // bends the wave without jumps.
    double phase = 0.0;
    float lowPassed = 0.f;
    // The second condition drops whatever part of a layer lies beyond the clip's end.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        float f = FrequencyAt(l, t);
        if (l.vibratoRate > 0.f && l.vibratoDepth > 0.f)
            f *= 1.f + l.vibratoDepth * static_cast<float>(std::sin(TWO_PI * l.vibratoRate * t));
        float s;
        if (l.wave == SoundWave::Noise) {
            // A one-pole low-pass whose cutoff follows the sweep: bright hiss to dull rumble.
            const float a =
                1.f - std::exp(static_cast<float>(-TWO_PI) * std::min(f, 0.45f * sampleRate) * dt);
            // Each sample moves the output by the fraction a towards new noise; a higher cutoff
            // gives a larger a and a brighter sound.
            lowPassed += a * (HashNoise(static_cast<uint32_t>(i), l.seed) - lowPassed);
            s = lowPassed;
        } else {
            s = Oscillator(l.wave, phase, l.duty);
            phase += static_cast<double>(f) * dt;
        }
        out[first + i] += s * l.gain * SoundSynth::EnvelopeAt(l, t);
    }
}

}  // namespace

float SoundSynth::EnvelopeAt(const SoundLayer& l, float t) {
    const SoundEnvelope& e = l.envelope;
    if (t < 0.f) return 0.f;
    // The level the release starts from: wherever attack/decay had got to when length ended.
    auto held = [&](float u) {
        // With an attack of 0 this test fails for u = 0, so the division is never reached; the
        // decay test works the same way.
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1.f + (e.sustain - 1.f) * (u / e.decay);
        return e.sustain;
    };
    if (t < l.length) return held(t);
    if (e.release <= 0.f) return 0.f;
    const float r = (t - l.length) / e.release;
    // Falls linearly from the held level: held at 0.7, halfway through the release gives 0.35.
    return r >= 1.f ? 0.f : held(l.length) * (1.f - r);
}

AudioClip SoundSynth::Render(const SoundPreset& preset, int sampleRate) {
    AudioClip clip;
    clip.name = preset.name;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<size_t>(std::lround(preset.ClipSeconds() * sampleRate)), 0.f);
    for (const SoundLayer& l : preset.layers) RenderLayer(l, sampleRate, clip.samples);
    float peak = 0.f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    // Clips are only turned down, never up: a peak of 1.8 is halved, a peak of 0.5 stays. The
    // preset's gain multiplies on top of that.
    const float scale = preset.gain * (peak > PEAK_LIMIT ? PEAK_LIMIT / peak : 1.f);
    for (float& s : clip.samples) s *= scale;
    return clip;
}

}  // namespace engine
