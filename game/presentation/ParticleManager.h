#pragma once
// Named particle effects for the whole game. Each request makes a new copy of the effect's
// preset; copies end themselves once their particles are gone and go back to the engine's
// template pool for the next request.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "engine/render/ParticlePreset.h"
#include "game/framework/Bindings.h"
#include "game/framework/IVexloManager.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Vexlo::Tech {

class ParticleManager : public engine::Component, public IVexloManager {
public:
    struct Config {
        Bindings::Particles particle = Bindings::Particles::BulletParticle;
        engine::AssetRef<engine::ParticlePreset> particleSystem;
        engine::Vec3 positionOffset{0.f};  // added to every spawn position
        bool shouldLookInPalette = false;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    // Indexes particlesConfiguration; an effect configured twice is reported and the first kept.
    void Init() override;

    // A new copy at `position` + the effect's offset in world space, played. Null when the
    // effect is not configured.
    engine::ParticleSystem* PlayParticle(Bindings::Particles particle, const engine::Vec3& position,
                                         std::optional<engine::Quat> rotation = std::nullopt,
                                         std::optional<engine::Vec3> localScale = std::nullopt);
    // A new copy under `parent` at local `position` + offset, not played.
    engine::ParticleSystem* SpawnParticle(Bindings::Particles particle, engine::Transform* parent,
                                          const engine::Vec3& position,
                                          std::optional<engine::Quat> rotation = std::nullopt,
                                          std::optional<engine::Vec3> localScale = std::nullopt);
    // PlayParticle(particle, position) after timeOffset seconds of game time.
    void PlayParticleAfter(Bindings::Particles particle, const engine::Vec3& position, float timeOffset);

    std::vector<Config> particlesConfiguration;

private:
    const Config* Entry(Bindings::Particles particle) const;
    static engine::ParticleSystem* MakeCopy(const Config& config, engine::Transform* parent);
    engine::Routine PlayAfter(Bindings::Particles particle, engine::Vec3 position, float timeOffset);

    std::map<Bindings::Particles, Config> m_Particles;
};

}  // namespace Vexlo::Tech
