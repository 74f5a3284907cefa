#include "game/track/ScraperTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CoinTraversal.h"

ENGINE_COMPONENT(ScraperTrigger)

void ScraperTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* coin = other.gameObject();
    if (!coin->CompareTag("ChestCoin")) return;
    auto* flight = coin->GetComponent<CoinTraversal>();
    engine::Rigidbody* body = flight ? flight->RB.Get() : nullptr;
    if (!body) body = other.attachedRigidbody();
    if (!flight || !body || !body->isKinematic()) return;
    body->SetIsKinematic(false);
    const float r = engine::Runtime::Get().random().Range(0.3f, 0.7f);
    body->AddForce(engine::Vec3(KICK_SIDEWAYS, 0.f, r * KICK_FORWARD), engine::ForceMode::Impulse);
    body->AddTorque(engine::Vec3(1.f) * KICK_TORQUE, engine::ForceMode::Impulse);
    flight->StartLerpingAfter(FOLLOW_DELAY, nullptr, true);
}
