#pragma once
// Named sound clips for the whole game. Every clip plays as a one-shot on one shared audio
// source, so sounds overlap; nothing plays while the player's sound switch is off or the
// manager is silenced by m_DisableSound.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/Bindings.h"
#include "game/framework/IVexloManager.h"

namespace engine {
class AudioSource;
}

namespace Vexlo::Tech {

class SettingsManager;

class SoundManager : public engine::Component, public IVexloManager {
public:
    struct Config {
        Bindings::Sounds sound = Bindings::Sounds::BallShoot;
        std::string audioClip;  // a sound preset's name; empty: the sound is skipped
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    // Indexes audioConfiguration; a sound configured twice is reported and the first kept.
    void Init() override;

    // Plays once at pitch 1 and volume 1, then sets the source's loop flag to _Loop.
    void PlayAudio(Bindings::Sounds _AudioName, bool _Loop = false);
    // Plays once at that pitch and volume.
    void PlayAudio(Bindings::Sounds _AudioName, float pitch, float volume);

    std::vector<Config> audioConfiguration;

private:
    // The clip to play, or null when nothing may play.
    const std::string* ClipToPlay(Bindings::Sounds name) const;

    engine::Ref<SettingsManager> m_SettingsManager;
    bool m_DisableSound = false;
    engine::Ref<engine::AudioSource> m_AudioSource;
    std::map<Bindings::Sounds, std::string> m_Sounds;
};

}  // namespace Vexlo::Tech
