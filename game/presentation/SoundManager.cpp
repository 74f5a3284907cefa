/*
 * Turns the configured list of sounds into a lookup map and plays clips from it. Both PlayAudio
 * overloads ask ClipToPlay first, which gathers the reasons for staying silent, and then set up
 * the shared source before starting the one-shot. Init has to run before the first sound, since it
 * builds the map and fills in references that content left unset.
 */
#include "game/presentation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/SettingsManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SoundManager)

namespace {
std::string SoundName(Bindings::Sounds s) {
    // A value without a registered name is written as its number, so the log entry still
    // identifies it.
    const std::string* name = engine::EnumName(s);
    return name ? *name : std::to_string(static_cast<int>(s));
}
}  // namespace

void SoundManager::Config::Fields(engine::FieldVisitor& f) {
    f("sound", sound);
    f("audioClip", audioClip);
}

void SoundManager::Fields(engine::FieldVisitor& f) {
    f("m_SettingsManager", m_SettingsManager);
    f("m_DisableSound", m_DisableSound);
    f("m_AudioSource", m_AudioSource);
    f("audioConfiguration", audioConfiguration);
}

void SoundManager::Init() {
    // Clearing first lets Init run again without reporting every entry as a duplicate.
    m_Sounds.clear();
    for (const Config& c : audioConfiguration)
        if (!m_Sounds.emplace(c.sound, c.audioClip).second)
            engine::Log::Error("SoundManager: ", SoundName(c.sound),
                               " is configured twice in audioConfiguration");
    // A scene that does not wire the switches still obeys them.
    if (!m_SettingsManager) m_SettingsManager = VexloSDK::Instance()->GetManager<SettingsManager>();
    if (!m_AudioSource) m_AudioSource = GetComponent<engine::AudioSource>();
}

const std::string* SoundManager::ClipToPlay(Bindings::Sounds name) const {
    const SettingsManager* settings = m_SettingsManager.Get();
    // A missing settings manager silences everything, just like the switch being off. These exits
    // come before the lookup, so an unconfigured sound is reported only while sound is on.
    if (m_DisableSound || !settings || !settings->CanPlaySound()) return nullptr;
    auto it = m_Sounds.find(name);
    if (it == m_Sounds.end()) {
        engine::Log::Error("SoundManager: no audioConfiguration entry for ", SoundName(name));
        return nullptr;
    }
    // The source test here is what lets both PlayAudio overloads use m_AudioSource without a check
    // of their own.
    if (it->second.empty() || !m_AudioSource) return nullptr;
    // The pointer aims into m_Sounds, so it holds only until Init clears the map again.
    return &it->second;
}

void SoundManager::PlayAudio(Bindings::Sounds _AudioName, bool _Loop) {
    const std::string* clip = ClipToPlay(_AudioName);
    if (!clip) return;
    engine::AudioSource* source = m_AudioSource.Get();
    // Pitch and volume belong to the shared source, so values left by the other overload have to
    // be reset here.
    source->SetPitch(1.f);
    source->SetVolume(1.f);
    source->PlayOneShot(*clip);
    source->SetLoop(_Loop);
}

void SoundManager::PlayAudio(Bindings::Sounds _AudioName, float pitch, float volume) {
    const std::string* clip = ClipToPlay(_AudioName);
    if (!clip) return;
    engine::AudioSource* source = m_AudioSource.Get();
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->PlayOneShot(*clip);
}

}  // namespace Vexlo::Tech
