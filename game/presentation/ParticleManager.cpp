/*
 * Makes particle effects on request from presets set up in particlesConfiguration. Init turns that
 * list into a map, which must happen before the first request, since Entry searches only the map.
 * PlayParticle and SpawnParticle both go through Entry and MakeCopy and then place the copy, the
 * first in world space and the second under a parent. PlayParticleAfter waits in a coroutine and
 * then takes the PlayParticle path.
 */
#include "game/presentation/ParticleManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(ParticleManager)

namespace {
// The effect's name (its number for a value the enumeration does not name).
std::string ParticleName(Bindings::Particles p) {
    const std::string* name = engine::EnumName(p);
    return name ? *name : std::to_string(static_cast<int>(p));
}
}  // namespace

void ParticleManager::Config::Fields(engine::FieldVisitor& f) {
    f("particle", particle);
    f("particleSystem", particleSystem);
    f("positionOffset", positionOffset);
    f("shouldLookInPalette", shouldLookInPalette);
}

void ParticleManager::Fields(engine::FieldVisitor& f) {
    f("particlesConfiguration", particlesConfiguration);
}

void ParticleManager::Init() {
    // Clearing first lets Init run again without reporting each effect as a duplicate. The map
    // holds copies, so later edits to the list count only after another Init.
    m_Particles.clear();
    for (const Config& c : particlesConfiguration)
        if (!m_Particles.emplace(c.particle, c).second)
            engine::Log::Error("ParticleManager: ", ParticleName(c.particle),
                               " is configured twice in particlesConfiguration");
}

// An entry without a preset is treated like a missing one, so callers need a single null check.
// The pointer leads into m_Particles and is valid until Init clears the map.
const ParticleManager::Config* ParticleManager::Entry(Bindings::Particles particle) const {
    auto it = m_Particles.find(particle);
    if (it != m_Particles.end() && it->second.particleSystem) return &it->second;
    engine::Log::Error("ParticleManager: no particlesConfiguration entry with a preset for ",
                       ParticleName(particle));
    return nullptr;
}

engine::ParticleSystem* ParticleManager::MakeCopy(const Config& config, engine::Transform* parent) {
    // A named effect's name is read where the enumeration keeps it, not copied.
    const std::string* named = engine::EnumName(config.particle);
    // Kept in its own variable so that the reference below has a string that lives to the end of
    // the function; a value 99 without a name would give "99".
    const std::string unnamed = named ? std::string() : ParticleName(config.particle);
    const std::string& name = named ? *named : unnamed;
    // It neither plays on its own nor outlives its particles.
    engine::ParticleSystem* ps = engine::ParticleSystem::NewCopy(name, parent);
    ps->preset = config.particleSystem;
    engine::Runtime::Get().events().Write("particle").Str("name", name);
    return ps;
}

engine::ParticleSystem* ParticleManager::PlayParticle(Bindings::Particles particle,
                                                      const engine::Vec3& position,
                                                      std::optional<engine::Quat> rotation,
                                                      std::optional<engine::Vec3> localScale) {
    const Config* config = Entry(particle);
    if (!config) return nullptr;
    engine::ParticleSystem* ps = MakeCopy(*config, nullptr);
    engine::Transform* t = ps->transform();
    // The offset is added as it is, not turned by `rotation`: position (1, 0, 2) with offset (0,
    // 0.5, 0) gives (1, 0.5, 2).
    t->SetPosition(position + config->positionOffset);
    if (rotation) t->SetRotation(*rotation);
    if (localScale) t->SetLocalScale(*localScale);
    ps->Play();
    return ps;
}

engine::ParticleSystem* ParticleManager::SpawnParticle(Bindings::Particles particle,
                                                       engine::Transform* parent,
                                                       const engine::Vec3& position,
                                                       std::optional<engine::Quat> rotation,
                                                       std::optional<engine::Vec3> localScale) {
    const Config* config = Entry(particle);
    if (!config) return nullptr;
    engine::ParticleSystem* ps = MakeCopy(*config, parent);
    engine::Transform* t = ps->transform();
    // Here the offset is in the parent's space, so it turns and scales with the parent.
    t->SetLocalPosition(position + config->positionOffset);
    if (rotation) t->SetLocalRotation(*rotation);
    if (localScale) t->SetLocalScale(*localScale);
    return ps;
}

void ParticleManager::PlayParticleAfter(Bindings::Particles particle, const engine::Vec3& position,
                                        float timeOffset) {
    StartCoroutine(PlayAfter(particle, position, timeOffset));
}

// Takes the position by value, because the coroutine outlives the call that started it and a
// reference could dangle after the wait. The effect is looked up only after the wait, so a missing
// one is reported then.
engine::Routine ParticleManager::PlayAfter(Bindings::Particles particle, engine::Vec3 position,
                                           float timeOffset) {
    co_await engine::WaitForSeconds{timeOffset};
    PlayParticle(particle, position);
}

}  // namespace Vexlo::Tech
