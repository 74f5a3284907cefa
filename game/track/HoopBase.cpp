/*
 * Supplies the reward steps that the concrete hoops combine in their own order: a coin burst, a
 * spill for an AI ball, a cheer, an effect and the switch-off. These helpers do not check m_Used;
 * the caller must do so before using them and finish with DisableHoop.
 */
#include "game/track/HoopBase.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/TextFeedback.h"
#include "game/track/CoinSpill.h"
#include "game/track/CurrencyMover.h"
#include "game/track/TrackServices.h"

void HoopBase::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_VFX", m_VFX);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
    f("m_Collider", m_Collider);
    f("m_HoopRenderer", m_HoopRenderer);
    f("m_CoinTemplate", m_CoinTemplate);
    f("m_CoinBurst", m_CoinBurst);
    f("m_AppreciationHeight", m_AppreciationHeight, 0.f, 1e6f);
    f("m_AiSpillCoins", m_AiSpillCoins, 0, 1000000);
}

void HoopBase::StartCoinBurst(int coins) {
    if (coins <= 0) return;
    // The template is needed only for a burst of at least one coin, so a hoop that pays nothing
    // reports no error.
    if (!m_CoinTemplate.Get()) {
        engine::Log::Error(TypeName(), " on ", name(), " has no m_CoinTemplate");
        return;
    }
    StartCoroutine(m_CoinBurst.Spill(m_CoinTemplate, transform()->position(), coins));
}

void HoopBase::SpillForAI(const engine::Vec3& aiBallPosition) {
    // Without a currency mover the AI ball spills nothing, and the rest of the hoop's reaction
    // goes on.
    if (CurrencyMover* mover = TrackServices::Mover())
        mover->SpawnCoinsAt(Vexlo::Tech::Bindings::Currency::Coin, aiBallPosition, m_AiSpillCoins);
}

void HoopBase::Appreciate() {
    Vexlo::Tech::TextFeedback::AppreciateAbove(transform()->position(), m_AppreciationHeight);
}

void HoopBase::PlayVFX() {
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
}

void HoopBase::DisableHoop() {
    // The flag is set even when the collider or ring is missing, so the hoop is used up in any
    // case.
    m_Used = true;
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (engine::GameObject* ring = m_HoopRenderer.Get()) ring->SetActive(false);
}
