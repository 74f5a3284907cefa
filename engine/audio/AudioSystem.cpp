/*
 * Renders the sound presets into clips at start-up and plays them through a mixer that SDL drives
 * from its own thread. Game calls change voices under DeviceLock, while Callback hands SDL's
 * buffer to the same mixer. Clips are keyed by preset name and stay in m_clips for the system's
 * life, which the voices rely on because they hold plain pointers to them. With no device open,
 * Play still checks the name and writes the event but starts no voice.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/QuietStderr.h"
#include "engine/audio/SoundPreset.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"

namespace engine {

// The callback thread reads the voices; every change from the game thread holds this lock.
class AudioSystem::DeviceLock {
public:
    // Device 0 means none was opened, so there is no callback to hold off and the lock does
    // nothing.
    explicit DeviceLock(uint32_t device) : m_device(device) {
        if (m_device) SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock() {
        if (m_device) SDL_UnlockAudioDevice(m_device);
    }
    // A copy would unlock the device a second time when it was destroyed.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t m_device;
};

AudioSystem::AudioSystem(AudioSettings settings)
    : m_settings(std::move(settings)), m_mixer(m_settings.sampleRate) {
    // Presets come before the device: a broken one throws out of the constructor, the destructor
    // then never runs, and an already opened device would be left open.
    LoadPresets();
    const bool open = m_settings.openDevice.value_or(!Runtime::Get().options().headless);
    if (open) OpenDevice();
}

AudioSystem::~AudioSystem() {
    // Closing the device ends the callbacks before the mixer and clips they read are destroyed.
    if (m_device) SDL_CloseAudioDevice(m_device);
    if (m_sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<AudioSystem>() : nullptr;
}

void AudioSystem::LoadPresets() {
    Assets& assets = Runtime::Get().assets();
    const std::filesystem::path folder = std::filesystem::path(assets.root()) / m_settings.soundsFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // Small content sets (tools, tests) may have no sounds; playing one by name still warns.
        Log::Debug("no sound presets: ", folder.string(), " is not a folder");
        return;
    }
    // Sorted, so a clash between two presets always reports the same file.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(m_settings.soundsFolder + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::shared_ptr<SoundPreset> preset = assets.Load<SoundPreset>(file);
        if (!preset) throw ContentError(file, "/type", "\"SoundPreset\"");
        // The name inside the preset is the key, not the file name, so two files can clash. If
        // a.json and b.json both use one name, b.json is reported.
        if (m_clips.count(preset->name))
            throw ContentError(file, "/name",
                               "a sound name no other preset uses; '" + preset->name + "' is taken");
        m_clips[preset->name] =
            std::make_unique<AudioClip>(SoundSynth::Render(*preset, m_settings.sampleRate));
    }
}

void AudioSystem::OpenDevice() {
    // A machine without a sound card makes the back end print a page of its own errors while
    // SDL tries it; the one line below says what matters.
    std::string error;
    {
        // The inner block ends the quiet period before the warning below is logged, and the error
        // text is copied out for it.
        QuietStderr quiet;
        if (TryOpenDevice()) return;
        error = SDL_GetError();
    }
    Log::Warn("no sound: no audio device opened, playing on silently (", error, ")");
}

bool AudioSystem::TryOpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    m_sdlAudioInit = true;
    SDL_AudioSpec want{};
    want.freq = m_settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(m_settings.bufferFrames);
    // SDL passes userdata back to the static callback, which is how it reaches this object.
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer only ever
    // writes the format it knows.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_device == 0) {
        // The message is saved and set again because shutting the subsystem down may replace it,
        // and the caller reads it through SDL_GetError. The "%s" keeps any percent sign in it from
        // being taken as a format.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so that the destructor does not shut the audio subsystem down a second time.
        m_sdlAudioInit = false;
        SDL_SetError("%s", error.c_str());
        return false;
    }
    // SDL opens devices paused; the callback starts to ask for sound from here.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioSystem::Callback(void* self, unsigned char* stream, int len) {
    auto* system = static_cast<AudioSystem*>(self);
    // SDL gives the length in bytes and a stereo float frame takes 8, so a 4096-byte buffer is 512
    // frames.
    system->m_mixer.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

VoiceId AudioSystem::Play(const std::string& name, float volume, float pitch, bool loop) {
    const auto it = m_clips.find(name);
    if (it == m_clips.end()) {
        // insert reports true just the first time a name is added, so a missing sound played every
        // frame warns once.
        if (m_warned.insert(name).second) Log::Warn("no sound preset named '", name, "'");
        return 0;
    }
    // Written before the device check, so silent runs record the same sounds. While muted the
    // event is skipped, but the voice below still starts and can be heard if unmuted before it
    // ends.
    if (!m_muted) Runtime::Get().events().Write("sound").Str("name", name).Num("pitch", pitch);
    if (!m_device) return 0;
    DeviceLock lock(m_device);
    return m_mixer.Play(it->second.get(), volume, pitch, loop);
}

void AudioSystem::Stop(VoiceId id) {
    DeviceLock lock(m_device);
    m_mixer.Stop(id);
}

void AudioSystem::StopAll() {
    DeviceLock lock(m_device);
    m_mixer.StopAll();
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    DeviceLock lock(m_device);
    return m_mixer.IsPlaying(id);
}

void AudioSystem::SetVoiceVolume(VoiceId id, float volume) {
    DeviceLock lock(m_device);
    m_mixer.SetVolume(id, volume);
}

void AudioSystem::SetVoicePitch(VoiceId id, float pitch) {
    DeviceLock lock(m_device);
    m_mixer.SetPitch(id, pitch);
}

void AudioSystem::SetVoiceLoop(VoiceId id, bool loop) {
    DeviceLock lock(m_device);
    m_mixer.SetLoop(id, loop);
}

void AudioSystem::SetMuted(bool muted) {
    // The flag is held twice: this one is read by Play on the game side, the mixer's copy by the
    // callback, so that one changes under the lock.
    m_muted = muted;
    DeviceLock lock(m_device);
    m_mixer.SetMuted(muted);
}

void AudioSystem::SetMasterVolume(float volume) {
    DeviceLock lock(m_device);
    m_mixer.SetMasterVolume(volume);
}

float AudioSystem::masterVolume() const {
    return m_mixer.masterVolume();
}

// The clip stays owned by m_clips, so callers must not delete it; an unknown name gives null
// without a warning.
const AudioClip* AudioSystem::clip(const std::string& name) const {
    const auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

}  // namespace engine
