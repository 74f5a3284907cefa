/*
 * Spins a coin until it is picked, then hides it and lets its effect play out before the object is
 * destroyed.
 */
#include "game/track/Coin.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

ENGINE_COMPONENT(Coin)

void Coin::Fields(engine::FieldVisitor& f) {
    f("m_VFX", m_VFX);
    f("m_Model", m_Model);
    f("m_Collider", m_Collider);
    f("IsAvailable", IsAvailable);
    f("m_CoinDestroyDelay", m_CoinDestroyDelay, 0.f, 1e6f);
    f("m_RotSpeedMin", m_RotSpeedMin, 0.f, 1e6f);
    f("m_RotSpeedMax", m_RotSpeedMax, 0.f, 1e6f);
}

void Coin::Start() {
    m_RotSpeed = engine::Runtime::Get().random().Range(m_RotSpeedMin, m_RotSpeedMax);
}

void Coin::Update() {
    // Scaled by frame time so the spin does not depend on frame rate: 120 degrees per second over
    // 0.02 seconds turns it 2.4 degrees.
    transform()->Rotate(engine::Vec3(0.f, m_RotSpeed * engine::GameTime().deltaTime, 0.f),
                        engine::Space::Self);
}

// The flag and the collider go off at once, while the object lives on for the delay; destroying it
// immediately would cut the effect short.
void Coin::OnPicked() {
    IsAvailable = false;
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (engine::GameObject* model = m_Model.Get()) model->SetActive(false);
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
    engine::Destroy(gameObject(), m_CoinDestroyDelay);
}
