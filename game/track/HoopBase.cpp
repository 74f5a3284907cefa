#include "game/track/HoopBase.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/CoinTraversal.h"
#include "game/track/CurrencyMover.h"
#include "game/track/TrackServices.h"

void HoopBase::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_VFX", m_VFX);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
    f("m_Collider", m_Collider);
    f("m_HoopRenderer", m_HoopRenderer);
    f("m_CoinTemplate", m_CoinTemplate);
}

void HoopBase::StartCoinBurst(int coins) {
    if (coins <= 0) return;
    if (!m_CoinTemplate.Get()) {
        engine::Log::Error(TypeName(), " on ", name(), " has no m_CoinTemplate");
        return;
    }
    StartCoroutine(CoinBurst(coins));
}

engine::Routine HoopBase::CoinBurst(int coins) {
    for (int i = 0; i < coins; ++i) {
        const engine::Template* t = m_CoinTemplate.Get();
        if (!t) co_return;
        engine::GameObject* coin = engine::Instantiate(*t, transform()->position(), engine::QuatIdentity());
        engine::Random& rng = engine::Runtime::Get().random();
        const float a = rng.Range(-2.f, 2.f);
        const float b = rng.Range(1.5f, 2.5f);
        const float c = rng.Range(1.f, 2.f);
        const engine::Vec3 kick(a, b, c);
        if (engine::Rigidbody* body = coin->GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(false);
            body->AddForce(kick * COIN_FORCE_SCALE, engine::ForceMode::Impulse);
            body->AddTorque(kick * COIN_TORQUE_SCALE, engine::ForceMode::Impulse);
        }
        if (CoinTraversal* flight = coin->GetComponent<CoinTraversal>())
            flight->StartLerpingAfter(COIN_FOLLOW_DELAY, nullptr, true);
        co_await engine::WaitForSeconds(COIN_INTERVAL);
    }
}

void HoopBase::SpillForAI(const engine::Vec3& aiBallPosition) {
    if (CurrencyMover* mover = TrackServices::Mover())
        mover->SpawnCoinsAt(Vexlo::Tech::Bindings::Currency::Coin, aiBallPosition, AI_SPILL_COINS);
}

void HoopBase::PlayVFX() {
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
}

void HoopBase::DisableHoop() {
    m_Used = true;
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (engine::GameObject* ring = m_HoopRenderer.Get()) ring->SetActive(false);
}
