/*
 * Sums the clips held in a fixed array of voices into one stereo buffer. Play fills a slot and
 * hands back an id; Stop and the setters look that id up again through Find, so a call for a sound
 * that has already ended finds nothing and has no effect. A slot counts as free when its clip is
 * null, and Mix frees a slot by itself once a one-shot runs out.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : m_voices)
        if (v.id == id && v.clip) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

AudioMixer::Voice& AudioMixer::FreeVoice() {
    for (Voice& v : m_voices)
        if (!v.clip) return v;
    // Ids grow with every play, so the smallest id among one-shots is the oldest sound: losing
    // its tail is less noticeable than dropping the new one, and loops keep running.
    Voice* oldest = nullptr;
    for (Voice& v : m_voices)
        if (!v.loop && (!oldest || v.id < oldest->id)) oldest = &v;
    // Reached when every slot holds a loop: the loop with the smallest id then gives way, so a
    // slot is always returned.
    if (!oldest)
        for (Voice& v : m_voices)
            if (!oldest || v.id < oldest->id) oldest = &v;
    return *oldest;
}

VoiceId AudioMixer::Play(const AudioClip* clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    Voice& v = FreeVoice();
    v = Voice{clip, m_nextId++, 0.0, std::max(volume, 0.f), std::max(pitch, MIN_PITCH), loop};
    // The unsigned counter wraps to 0 after its largest value, and 0 means no voice, so numbering
    // restarts at 1.
    if (m_nextId == 0) m_nextId = 1;
    return v.id;
}

void AudioMixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) *v = Voice{};
}

void AudioMixer::StopAll() {
    for (Voice& v : m_voices) v = Voice{};
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = std::max(volume, 0.f);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) v->pitch = std::max(pitch, MIN_PITCH);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.clip; }));
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.f);
    for (Voice& v : m_voices) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const double size = static_cast<double>(s.size());
        // Clip samples to advance per output frame: a 24000 Hz clip at pitch 1.5 on a 48000 Hz
        // output moves 0.75 samples each frame.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / m_outputRate;
        const float gain = m_muted ? 0.f : v.volume * m_master;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) {
                    // Clearing the slot also resets its position to 0, so without the break the
                    // ended sound would start over within this buffer.
                    v = Voice{};
                    break;
                }
                // Keeps the overshoot so a loop stays in step: with 100 samples, position 100.5
                // becomes 0.5. It also brings a step longer than the whole clip back into range.
                v.position = std::fmod(v.position, size);
            }
            // Linear interpolation between neighbours; a looping clip wraps to its start.
            const size_t a = static_cast<size_t>(v.position);
            // The last sample of a one-shot has no neighbour and is blended with itself, which
            // keeps the index inside the clip.
            const size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
            const float frac = static_cast<float>(v.position - static_cast<double>(a));
            const float sample = (s[a] + (s[b] - s[a]) * frac) * gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.position += step;
        }
    }
    // Many loud voices at once are clamped at full scale: the device would wrap or reject more.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine
