/*
 * Bobs a pickup until it is taken, then switches its power on and shrinks it away. Start finds the
 * managers and begins the bob, and OnPickupPower does the rest once; a manager that was not found
 * just leaves out its part of the effect.
 */
#include "game/economy/MagnetPowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/economy/PowerManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(MagnetPowerUp)

void MagnetPowerUp::Fields(engine::FieldVisitor& f) {
    f("m_PowerType", m_PowerType);
    f("m_Collider", m_Collider);
    f("m_BobHeight", m_BobHeight, 0.f, 1e6f);
    f("m_BobSeconds", m_BobSeconds, 0.f, 1e6f);
    f("m_ShrinkSeconds", m_ShrinkSeconds, 0.f, 1e6f);
}

void MagnetPowerUp::Start() {
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance()) m_PowerManager = root->GetManager<PowerManager>();
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
        m_SoundManager = sdk->GetManager<Vexlo::Tech::SoundManager>();
    }
    engine::Transform* t = transform();
    // Swings between the starting height and m_BobHeight above it: from y 1 with 0.5 it moves
    // between 1 and 1.5. The loop count of -1 never ends by itself, which is why OnDisable and the
    // pickup both kill the tween. It steps with physics because the collider moves along.
    m_MoveTween = engine::Tweens::LocalMoveY(t, t->localPosition().y + m_BobHeight, m_BobSeconds)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetUpdate(engine::UpdateMode::Physics);
}

void MagnetPowerUp::OnDisable() {
    KillBob();
}

void MagnetPowerUp::KillBob() {
    m_MoveTween.Kill();
}

void MagnetPowerUp::OnPickupPower() {
    // A second contact must not grant the power again; the flag is set before anything else runs,
    // so even a call made from within the pickup returns here.
    if (m_Picked) return;
    m_Picked = true;
    KillBob();
    if (PowerManager* powers = m_PowerManager.Get()) powers->OnPowerPickup(m_PowerType);
    if (auto* sound = m_SoundManager.Get()) sound->PlayAudio(Bindings::Sounds::PowerConsume);
    if (auto* particles = m_ParticleManager.Get())
        particles->PlayParticle(Bindings::Particles::PowerUpCollect, transform()->position());
    // Switched off at once, so the shrinking model no longer takes part in collisions.
    if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(false);
    engine::Tweens::Scale(transform(), 0.f, m_ShrinkSeconds).SetEase(engine::Ease::InBack);
}
