#pragma once
// Sound for the whole game: synthesises every preset in content/sounds/ at start-up, plays clips
// by name through the mixer on an SDL audio device (float32 stereo), and writes each played sound
// to the event log. Headless runs, and machines where no device opens, stay silent and go on.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

namespace engine {

struct AudioSettings {
    // Open a device; unset: open one unless the runtime is headless.
    std::optional<bool> openDevice;
    std::string soundsFolder = "sounds";  // content folder of SoundPreset files
    int sampleRate = 48000;
    int bufferFrames = 512;  // device callback size: ~11 ms at 48 kHz
};

class AudioSystem : public Subsystem {
public:
    // Needs a current Runtime (content and options). Throws a ContentError for a broken preset.
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the current runtime, or null.
    static AudioSystem* Find();

    // Plays a clip by preset name. The voice id controls the sound while it plays; 0 when
    // nothing plays (unknown name, or no device: the sound then exists only in the event log).
    VoiceId Play(const std::string& name, float volume = 1.f, float pitch = 1.f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    void SetVoiceVolume(VoiceId id, float volume);
    void SetVoicePitch(VoiceId id, float pitch);
    void SetVoiceLoop(VoiceId id, bool loop);

    // Muted: nothing is heard and nothing is logged; voices keep running silently.
    void SetMuted(bool muted);
    bool muted() const { return m_muted; }
    void SetMasterVolume(float volume);
    float masterVolume() const;

    bool HasClip(const std::string& name) const { return m_clips.count(name) > 0; }
    const AudioClip* clip(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<AudioClip>>& clips() const { return m_clips; }
    bool deviceOpen() const { return m_device != 0; }
    int sampleRate() const { return m_mixer.outputRate(); }

private:
    void LoadPresets();
    void OpenDevice();
    bool TryOpenDevice();  // false: SDL_GetError() says why
    static void Callback(void* self, unsigned char* stream, int len);

    class DeviceLock;
    AudioSettings m_settings;
    AudioMixer m_mixer;
    std::map<std::string, std::unique_ptr<AudioClip>> m_clips;
    std::set<std::string> m_warned;  // unknown names already reported
    uint32_t m_device = 0;           // SDL_AudioDeviceID
    bool m_sdlAudioInit = false;
    bool m_muted = false;
};

}  // namespace engine
