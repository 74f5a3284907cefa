/*
 * Checks the mixer with clips that hold one constant value, so an expected sample is plain
 * arithmetic on clip value, voice volume and master volume. Constant builds such a clip, and the
 * Mix helper pulls interleaved stereo frames from a mixer. Playback positions carry over between
 * Mix calls, so a test can advance a voice in steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

AudioClip Constant(float value, size_t samples = 1000) {
    AudioClip c;
    c.name = "dc";
    c.sampleRate = 48000;
    c.samples.assign(samples, value);
    return c;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.f);  // Mix must overwrite
    m.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, SumsVoicesWithTheirVolumesOnBothChannels) {
    const AudioClip a = Constant(0.25f), b = Constant(0.5f);
    AudioMixer m;
    m.Play(&a);
    const VoiceId vb = m.Play(&b, 0.5f);
    std::vector<float> out = Mix(m, 4);
    // Both voices add up on each channel: 0.25 + 0.25 = 0.5; after the volume changes below it is
    // 0.5 * 0.75 = 0.375.
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.25f + 0.5f * 0.5f);

    m.SetVolume(vb, 1.f);
    m.SetMasterVolume(0.5f);
    out = Mix(m, 4);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f * (0.25f + 0.5f));
}

TEST(AudioMixer, MuteSilencesButKeepsThePlace) {
    const AudioClip a = Constant(0.5f, 100);
    AudioMixer m;
    const VoiceId v = m.Play(&a);
    m.SetMuted(true);
    for (float s : Mix(m, 60)) EXPECT_EQ(s, 0.f);
    EXPECT_TRUE(m.IsPlaying(v));
    m.SetMuted(false);
    const std::vector<float> out = Mix(m, 60);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[2 * 40], 0.f);  // 60 muted + 40 heard: the clip ended where it would have
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, OneShotsEndLoopsWrapAndStopSilences) {
    const AudioClip a = Constant(0.5f, 10);
    AudioMixer m;
    const VoiceId once = m.Play(&a);
    const VoiceId loop = m.Play(&a, 1.f, 1.f, true);
    std::vector<float> out = Mix(m, 30);
    // Frame 5 has both voices, 0.5 + 0.5; frame 25 is past the 10-frame clip, so only the loop is
    // left.
    EXPECT_FLOAT_EQ(out[2 * 5], 1.f);
    EXPECT_FLOAT_EQ(out[2 * 25], 0.5f);
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_TRUE(m.IsPlaying(loop));
    m.Stop(loop);
    for (float s : Mix(m, 5)) EXPECT_EQ(s, 0.f);
    EXPECT_EQ(m.ActiveVoices(), 0);
    m.Stop(12345);  // unknown ids are harmless
    EXPECT_EQ(m.Play(nullptr), 0u);
}

TEST(AudioMixer, FullPoolStealsTheOldestOneShotAndKeepsLoops) {
    const AudioClip a = Constant(0.01f);
    AudioMixer m;
    const VoiceId loop = m.Play(&a, 1.f, 1.f, true);
    const VoiceId oldestShot = m.Play(&a);
    // Starts at 2 because the loop and the oldest one-shot already hold two voices; the pool is
    // exactly full before the extra one.
    for (int i = 2; i < AudioMixer::MAX_VOICES; ++i) m.Play(&a);
    const VoiceId extra = m.Play(&a);
    EXPECT_TRUE(m.IsPlaying(extra));
    EXPECT_TRUE(m.IsPlaying(loop));
    EXPECT_FALSE(m.IsPlaying(oldestShot));
    EXPECT_EQ(m.ActiveVoices(), AudioMixer::MAX_VOICES);
}

TEST(AudioMixer, OutputNeverLeavesFullScale) {
    const AudioClip a = Constant(0.9f);
    AudioMixer m;
    for (int i = 0; i < 4; ++i) m.Play(&a);
    // Four voices sum to 3.6, which has to come out as 1.
    for (float s : Mix(m, 8)) EXPECT_FLOAT_EQ(s, 1.f);
}
