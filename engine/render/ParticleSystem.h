#pragma once
// A particle effect from a preset: bursts and continuous emission, simulated in Update (headless
// too, so game logic can rely on it) and drawn as camera-facing quads. Spawned copies of named
// effects end themselves once their particles are gone (stopAction Destroy).
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/EnumTraits.h"
#include "engine/render/DynamicDrawable.h"
#include "engine/render/ParticlePreset.h"

namespace engine {

class Transform;

enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem final : public DynamicDrawable {
public:
    AssetRef<ParticlePreset> preset;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    Vec4 tint{1.f};  // multiplies every particle's colour

    // Creates an object with a system of the named preset ("Confetti" or "particles/Confetti"),
    // placed and scaled, under `parent` when given, that destroys itself when done. Plays it
    // unless `play` is false. Throws ContentError for an unknown preset.
    static ParticleSystem* Spawn(const std::string& presetName, const Vec3& position,
                                 const Quat& rotation = QuatIdentity(), float scale = 1.f,
                                 Transform* parent = nullptr, bool play = true);
    static std::shared_ptr<ParticlePreset> LoadPreset(const std::string& presetName);
    // A new object `name` (under `parent`, else at the scene root) with a system that does not
    // play on waking and destroys its object when done, preset not yet set. Copies come from
    // the template pool, so a steady stream of effects allocates nothing.
    static ParticleSystem* NewCopy(const std::string& name, Transform* parent = nullptr);

    // Starts (or restarts) the emission cycle.
    void Play();
    // Stops emitting; the live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    void Clear() { m_particles.clear(); }
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    size_t particleCount() const { return m_particles.size(); }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec4 color;
        float age;
        float lifetime;
        float size;
        float rotation;         // radians
        float angularVelocity;  // radians per second
    };
    const std::vector<Particle>& particles() const { return m_particles; }

    // Advances the simulation by dt seconds (Update does this with the frame's game time).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void AppendGeometry(GeometryBuffer& out, const ViewInfo& view) override;
    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }
    void Recycle() override;

private:
    void EmitOne(const ParticlePreset& p);
    void Finish();
    std::vector<Particle> m_particles;
    float m_time = 0.f;  // seconds into the current cycle, after the start delay
    float m_delay = 0.f;
    float m_rateCarry = 0.f;  // fractional particles owed by the rate
    size_t m_nextBurst = 0;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_finished = true;
};

}  // namespace engine

ENGINE_ENUM(engine::ParticleStopAction, None, Disable, Destroy)
