#pragma once
// The coin magnet pickup: it bobs over the track until the ball takes it, then turns the magnet
// on through the scene's power manager, sounds, bursts and shrinks away (it stays in the scene
// without its collider).
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/economy/IPowerUp.h"

namespace engine {
class Collider;
}
namespace Vexlo::Tech {
class ParticleManager;
class SoundManager;
}  // namespace Vexlo::Tech
class PowerManager;

class MagnetPowerUp : public IPowerUp {
public:
    float m_BobHeight = 0.5f;  // how high the pickup bobs (units)
    float m_BobSeconds = 1.f;  // seconds of one bob up
    float m_ShrinkSeconds = 0.2f;  // seconds the pickup shrinks away once taken
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void OnDisable() override;

    PowerUp PowerType() const override { return m_PowerType; }
    void OnPickupPower() override;
    bool picked() const { return m_Picked; }

private:
    void KillBob();

    PowerUp m_PowerType = PowerUp::CoinMagnet;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<PowerManager> m_PowerManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
    engine::Ref<Vexlo::Tech::SoundManager> m_SoundManager;
    engine::Tween m_MoveTween;
    bool m_Picked = false;
};
