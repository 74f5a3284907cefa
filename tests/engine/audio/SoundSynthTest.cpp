/*
 * Renders presets to clips and measures the result instead of comparing it with stored waves:
 * frequency by counting zero crossings, loudness by the peak, envelopes at chosen times. Tone
 * builds a one-layer preset with a flat envelope, so the level never disturbs the count.
 * PlayThroughMixer resamples a rendered clip, which shows that synth and mixer agree on pitch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPreset.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;

namespace {

constexpr int RATE = 48000;

SoundPreset Tone(SoundWave wave, float hz, float seconds, float hzEnd = 0.f) {
    SoundPreset p;
    p.name = "Tone";
    SoundLayer l;
    l.wave = wave;
    l.frequency = hz;
    l.frequencyEnd = hzEnd;
    l.length = seconds;
    l.envelope = {0.f, 0.f, 1.f, 0.f};  // flat, so every period counts
    p.layers = {l};
    return p;
}

// Frequency from sign changes of the left channel (two per period).
float ZeroCrossingHz(const std::vector<float>& s, int rate, size_t stride = 1, size_t from = 0,
                     size_t to = 0) {
    // A zero end means the whole buffer. Positions count frames, not floats; a stride of 2 picks
    // the left channel out of stereo.
    if (to == 0) to = s.size() / stride;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[(i - 1) * stride] < 0.f) != (s[i * stride] < 0.f)) ++crossings;
    // A 300 Hz tone over one second crosses about 600 times, and 600 / 2 / 1 s gives 300.
    return crossings / 2.f / (static_cast<float>(to - from) / rate);
}

std::vector<float> PlayThroughMixer(const AudioClip& clip, float pitch, int frames) {
    AudioMixer mixer(RATE);
    // Looped because a high pitch outruns the clip: a quarter second at pitch 6 reads 1.5 s of a 1
    // s clip.
    mixer.Play(&clip, 1.f, pitch, true);
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(SoundSynth, EveryWaveformSoundsAtItsFrequency) {
    for (SoundWave wave : {SoundWave::Sine, SoundWave::Square, SoundWave::Triangle, SoundWave::Saw}) {
        const AudioClip clip = SoundSynth::Render(Tone(wave, 300.f, 1.f), RATE);
        ASSERT_EQ(clip.samples.size(), static_cast<size_t>(RATE));
        EXPECT_NEAR(ZeroCrossingHz(clip.samples, RATE), 300.f, 3.f) << static_cast<int>(wave);
    }
}

TEST(SoundSynth, PitchResamplesToTheAskedFrequency) {
    const AudioClip clip = SoundSynth::Render(Tone(SoundWave::Sine, 440.f, 1.f), RATE);
    // 1 and 2 as asked; 0.5 slows down; 6.0 is where the coin pitch gets after 100 coins.
    for (float pitch : {1.f, 2.f, 0.5f, 6.f}) {
        const std::vector<float> out = PlayThroughMixer(clip, pitch, RATE / 4);
        // One crossing more or less in a quarter second shifts the result by 2 Hz, hence the fixed
        // 4 Hz on top of the 2 percent.
        EXPECT_NEAR(ZeroCrossingHz(out, RATE, 2), 440.f * pitch, 440.f * pitch * 0.02f + 4.f) << pitch;
    }
}

TEST(SoundSynth, SweepGlidesFromStartToEndFrequency) {
    const AudioClip clip = SoundSynth::Render(Tone(SoundWave::Sine, 200.f, 1.f, 800.f), RATE);
    // A 0.05 s window, centred 0.025 s from its end of the clip. The glide is exponential, 200 *
    // 4^t, so about 207 Hz and 773 Hz are expected. One crossing counts for 10 Hz here, so the
    // tolerances are wide.
    const size_t window = RATE / 20;
    EXPECT_NEAR(ZeroCrossingHz(clip.samples, RATE, 1, 0, window), 200.f * std::pow(4.f, 0.025f), 25.f);
    EXPECT_NEAR(ZeroCrossingHz(clip.samples, RATE, 1, RATE - window, RATE), 800.f * std::pow(4.f, -0.025f),
                40.f);
}

TEST(SoundSynth, EnvelopeShapesTheLayer) {
    SoundLayer l;
    l.length = 1.f;
    // Attack, decay, sustain level, release: full at 0.1, down to 0.5 at 0.3, held until the
    // length of 1, silent at 1.4.
    l.envelope = {0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, level;
    } cases[] = {{-0.1f, 0.f}, {0.f, 0.f},   {0.05f, 0.5f}, {0.1f, 1.f}, {0.2f, 0.75f},
                 {0.3f, 0.5f}, {0.9f, 0.5f}, {1.2f, 0.25f}, {1.4f, 0.f}, {2.f, 0.f}};
    for (const Case& c : cases) EXPECT_NEAR(SoundSynth::EnvelopeAt(l, c.t), c.level, 1e-4f) << c.t;
    // A layer shorter than its attack releases from the level it reached, not from full.
    l.length = 0.05f;
    // The attack got to 0.5 at 0.05 s; 0.2 s later half of the 0.4 s release has passed, leaving
    // 0.25.
    EXPECT_NEAR(SoundSynth::EnvelopeAt(l, 0.25f), 0.25f, 1e-4f);
}

TEST(SoundSynth, LoudLayersAreNormalisedAndNoiseRepeats) {
    SoundPreset p = Tone(SoundWave::Square, 100.f, 0.2f);
    p.layers.push_back(p.layers[0]);  // two full-scale squares in phase: 2.0 before limiting
    SoundLayer noise;
    noise.wave = SoundWave::Noise;
    noise.frequency = 8000.f;
    noise.length = 0.2f;
    p.layers.push_back(noise);
    const AudioClip a = SoundSynth::Render(p, RATE), b = SoundSynth::Render(p, RATE);
    float peak = 0.f;
    for (float s : a.samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, SoundSynth::PEAK_LIMIT, 1e-4f);
    // Sample-exact equality: noise must not depend on state left by an earlier render.
    EXPECT_EQ(a.samples, b.samples);
}
