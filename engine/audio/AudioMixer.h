#pragma once
// The software mixer: a fixed pool of voices, each playing a clip at its own volume and pitch
// (pitch by resampling), looping or once, summed into interleaved stereo float frames.
// Not thread-safe by itself: the audio system locks the device around every call.
#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;  // 0 never names a voice

class AudioMixer {
public:
    static constexpr int MAX_VOICES = 32;
    // Pitch is a playback-rate factor; below this a voice would stall forever.
    static constexpr float MIN_PITCH = 0.01f;

    explicit AudioMixer(int outputRate = 48000) : m_outputRate(outputRate) {}

    // Starts a voice; when every voice is busy the oldest one-shot gives way. The clip must
    // outlive the voice (the audio system owns its clips for its whole life).
    VoiceId Play(const AudioClip* clip, float volume = 1.f, float pitch = 1.f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    int ActiveVoices() const;

    // Muted output is silence, but voices keep their place so unmuting resumes mid-sound.
    void SetMuted(bool muted) { m_muted = muted; }
    bool muted() const { return m_muted; }
    void SetMasterVolume(float volume) { m_master = volume < 0.f ? 0.f : volume; }
    float masterVolume() const { return m_master; }
    int outputRate() const { return m_outputRate; }
    void SetOutputRate(int rate) { m_outputRate = rate > 0 ? rate : m_outputRate; }

    // Writes `frames` stereo frames (2 × frames floats), overwriting `out`.
    void Mix(float* out, int frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        VoiceId id = 0;
        double position = 0.0;  // in clip samples
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    Voice& FreeVoice();

    std::array<Voice, MAX_VOICES> m_voices{};
    VoiceId m_nextId = 1;
    int m_outputRate;
    float m_master = 1.f;
    bool m_muted = false;
};

}  // namespace engine
