/*
 * Hands the player's ball to its bonus launch, at most once per arming. The trigger goes through
 * StartBonusOnce, which holds the latch, while StartBonus itself does not check it. The checkpoint
 * event clears the latch, and the subscription to it lasts only while the component is enabled.
 */
#include "game/track/BonusStart.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/framework/EventManager.h"
#include "game/track/IBall.h"
#include "game/track/IBonusBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BonusStart)

using Vexlo::Tech::Bindings;

void BonusStart::Fields(engine::FieldVisitor& f) {
    f("m_StartingPoint", m_StartingPoint);
}

// The bus is looked up here so that OnEnable already has it when it subscribes.
void BonusStart::Awake() {
    m_EventManager = TrackServices::Events();
}

void BonusStart::OnEnable() {
    Vexlo::Tech::EventManager* bus = m_EventManager.Get();
    // The Active test stops a second enable from replacing a live subscription.
    if (!bus || m_Spawned.Active()) return;
    m_Spawned = bus->Listen(Bindings::Events::OnPlayerSpawnedAtCheckpoint,
                            {this, &BonusStart::OnPlayerSpawnedAtCheckpoint});
}

void BonusStart::OnDisable() {
    m_Spawned.Reset();
}

void BonusStart::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) StartBonusOnce();
}

void BonusStart::StartBonusOnce() {
    if (m_HasBonusStarted) return;
    // Set before the handover, so another entry during StartBonus returns at once.
    m_HasBonusStarted = true;
    StartBonus();
}

void BonusStart::StartBonus() {
    auto* ball = dynamic_cast<IBonusBall*>(TrackServices::PlayerBall());
    if (!ball) return;
    // Without a starting point the ball is sent to the trigger's own position. The logged position
    // is the trigger's in both cases.
    const engine::Vec3 to = m_StartingPoint ? m_StartingPoint->position() : transform()->position();
    engine::Runtime::Get().events().Write("bonus").Str("bonus", "start").Vec("pos", transform()->position());
    ball->StartBonus(to);
}

void BonusStart::OnPlayerSpawnedAtCheckpoint(const std::any&) {
    m_HasBonusStarted = false;
}
