/*
 * Turns a pass through the net into either a goal or a coin spill. OnBallHit plays the effect,
 * shuts the net and reports the goal; OnAIBallHit pays coins at the computer ball's position and
 * shuts the net with no goal. Both paths go through DisableHoop, which sets m_IsUsed and turns off
 * the trigger and the model.
 */
#include "game/practice/BasketNet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/practice/PracticeGoals.h"
#include "game/presentation/TextFeedback.h"
#include "game/track/CurrencyMover.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(BasketNet)

void BasketNet::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_VFX", m_VFX);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
    f("m_Collider", m_Collider);
    f("m_HoopRenderer", m_HoopRenderer);
    f("m_AppreciationHeight", m_AppreciationHeight, 0.f, 1e6f);
    f("m_AiSpillCoins", m_AiSpillCoins, 0, 1000000);
}

void BasketNet::OnBallHit(IBall&) {
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
    DisableHoop();
    OnGoalComplete();
}

void BasketNet::OnAIBallHit(IBall& aiBall) {
    // Used up (by the player or another AI ball in the same step): nothing more to spill.
    if (m_IsUsed) return;
    // Without a mover or a ball transform no coins appear, yet the net is still used up below.
    if (CurrencyMover* mover = TrackServices::Mover())
        if (engine::Transform* t = aiBall.SelfTransform())
            mover->SpawnCoinsAt(Bindings::Currency::Coin, t->position(), m_AiSpillCoins);
    DisableHoop();
}

void BasketNet::DisableHoop() {
    m_IsUsed = true;
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (engine::GameObject* net = m_HoopRenderer.Get()) net->SetActive(false);
}

void BasketNet::OnGoalComplete() {
    if (m_HasSentGoalCompleteEvent) return;
    // Set before the event goes out, so a repeated call, even one made from a listener, returns
    // above and the cheer, event and sound happen once.
    m_HasSentGoalCompleteEvent = true;
    Vexlo::Tech::TextFeedback::AppreciateAbove(transform()->position(), m_AppreciationHeight);
    PracticeGoals::Raise(*this);
    TrackServices::PlaySound(Bindings::Sounds::HoopPass);
}
