/*
 * Turns a parked chest coin that enters the trigger into a moving physics body, kicks and spins
 * it, then hands it to its CoinTraversal for a delayed flight.
 */
#include "game/track/ScraperTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CoinTraversal.h"

ENGINE_COMPONENT(ScraperTrigger)

void ScraperTrigger::Fields(engine::FieldVisitor& f) {
    f("m_KickSideways", m_KickSideways, 0.f, 1e6f);
    f("m_KickForward", m_KickForward, 0.f, 1e6f);
    f("m_KickTorque", m_KickTorque, 0.f, 1e6f);
    f("m_FollowDelay", m_FollowDelay, 0.f, 1e6f);
}

void ScraperTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* coin = other.gameObject();
    if (!coin->CompareTag("ChestCoin")) return;
    auto* flight = coin->GetComponent<CoinTraversal>();
    engine::Rigidbody* body = flight ? flight->RB.Get() : nullptr;
    if (!body) body = other.attachedRigidbody();
    // A kinematic body marks a coin as still parked. Clearing that state below also keeps a second
    // entry from kicking the coin again while it moves freely.
    if (!flight || !body || !body->isKinematic()) return;
    body->SetIsKinematic(false);
    const float r = engine::Runtime::Get().random().Range(0.3f, 0.7f);
    // With the default 50, the forward impulse falls between 15 and 35.
    body->AddForce(engine::Vec3(m_KickSideways, 0.f, r * m_KickForward), engine::ForceMode::Impulse);
    body->AddTorque(engine::Vec3(1.f) * m_KickTorque, engine::ForceMode::Impulse);
    flight->StartLerpingAfter(m_FollowDelay, nullptr, true);
}
