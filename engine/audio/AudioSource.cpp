/*
 * Lets a game object play sounds by name through the current AudioSystem. The source remembers one
 * voice id, that of its main clip, and forwards later pitch, volume and loop changes to it;
 * one-shots go through the same Start but their ids are dropped.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(AudioSource)

void AudioSource::Fields(FieldVisitor& f) {
    f("m_Clip", m_Clip);
    f("m_Pitch", m_Pitch);
    f("m_Volume", m_Volume);
    f("m_Loop", m_Loop);
    f("m_Mute", m_Mute);
    f("m_PlayOnAwake", m_PlayOnAwake);
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && !m_Clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

VoiceId AudioSource::Start(const std::string& name, float volume, bool loop) {
    // Mute is checked before anything else, so a muted source neither plays nor writes an event.
    if (m_Mute || name.empty()) return 0;
    if (AudioSystem* audio = AudioSystem::Find()) return audio->Play(name, volume, m_Pitch, loop);
    // Without an audio system (tests of game code, tools) the sound still reaches the event log.
    Runtime::Get().events().Write("sound").Str("name", name).Num("pitch", m_Pitch);
    return 0;
}

void AudioSource::Play() {
    // Without this the previous voice would play on with its id overwritten, and a looping one
    // could no longer be stopped from here.
    Stop();
    m_voice = Start(m_Clip, m_Volume, m_Loop);
}

void AudioSource::Stop() {
    if (m_voice == 0) return;
    if (AudioSystem* audio = AudioSystem::Find()) audio->Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Find();
    return m_voice != 0 && audio && audio->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    // The id is discarded, so Stop and later setter calls do not reach this sound. Volumes
    // multiply: 0.5 on the source and a scale of 0.5 give 0.25.
    Start(clipName, m_Volume * volumeScale, false);
}

void AudioSource::SetPitch(float pitch) {
    m_Pitch = pitch;
    if (AudioSystem* audio = AudioSystem::Find(); audio && m_voice) audio->SetVoicePitch(m_voice, pitch);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = volume;
    if (AudioSystem* audio = AudioSystem::Find(); audio && m_voice) audio->SetVoiceVolume(m_voice, volume);
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (AudioSystem* audio = AudioSystem::Find(); audio && m_voice) audio->SetVoiceLoop(m_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    // Stopping forgets the voice, so unmuting does not resume the clip; it takes another Play.
    if (mute) Stop();
}

}  // namespace engine
