#pragma once
// A component that plays sounds from the audio system: one main clip (Play/Stop, optionally
// looping, follows pitch and volume changes while it plays) and overlapping one-shots by name.
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the main clip from its beginning, replacing the one this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays a clip over whatever is playing, at this source's pitch and volume × volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);

    const std::string& clip() const { return m_Clip; }
    void SetClip(const std::string& name) { m_Clip = name; }
    float pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    float volume() const { return m_Volume; }
    void SetVolume(float volume);
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool mute() const { return m_Mute; }
    void SetMute(bool mute);

private:
    VoiceId Start(const std::string& name, float volume, bool loop);

    std::string m_Clip;
    float m_Pitch = 1.f;
    float m_Volume = 1.f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = false;
    VoiceId m_voice = 0;
};

}  // namespace engine
