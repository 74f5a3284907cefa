#pragma once
// The hook the player's ball fires: flies on the hooks' shared kinematic path, tests the layers
// of its mask around it each physics step (not on the first, which starts inside the ball), and
// attaches to hookable surfaces with a fixed joint or breaks on the others, with sound, particle
// and haptic.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/ball/HookFlight.h"
#include "game/framework/Bindings.h"

namespace engine {
class Collider;
}  // namespace engine
namespace Vexlo::Tech {
class HapticManager;
class ParticleManager;
class SoundManager;
}  // namespace Vexlo::Tech

class Ball;

class BallHook : public HookFlight {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;

    // Starts the flight along direction (scaled by DashDistance); the first step never tests.
    void ShootAt(const engine::Vec3& direction);
    void Stop() override;
    // Back to rest, at the starting scale.
    void DetachHook() override;
    // A ball above the beam it hooks holds the beam's underside.
    void HoldFromBelow(const engine::Collider& hold);
    // The weld, with the hit particle.
    void AttachTo(engine::Collider& other) override;
    // Handles one collider the hook touched, by its layer.
    void CheckCollider(engine::Collider& other);

    bool canCollide() const { return m_CanCollide; }
    bool shouldCheckCollider() const { return m_ShouldCheckCollider; }
    const engine::LayerMask& layerMask() const { return m_LayerMask; }

    engine::Ref<Ball> m_Ball;

private:
    void Break();
    void LogHit(const char* result, int layer) const;
    void PlaySound(Vexlo::Tech::Bindings::Sounds sound) const;
    void PlayHaptic() const;
    void PlayHitParticle() const;

    engine::LayerMask m_LayerMask;
    bool m_CanCollide = true;
    engine::Vec3 m_StartingScale{1.f};
    bool m_ShouldCheckCollider = false;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<Vexlo::Tech::SoundManager> m_SoundManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
};
