/*
 * Waits for a hook to latch, then checks the tilt on each Update until the cork pops. OnHookLatch
 * arms m_CheckForAngle, Update measures the angle, and PopCork sets m_HasGiveCoins, after which
 * Update does nothing even if a hook latches again. The coins follow a moment later from the Spill
 * coroutine.
 */
#include "game/practice/CoinBottle.h"

#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/practice/PracticeTime.h"
#include "game/track/CoinSpill.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(CoinBottle)

void CoinBottle::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_RotationTracker", m_RotationTracker);
    f("m_CorkRB", m_CorkRB);
    f("m_BottleMouth", m_BottleMouth);
    f("m_CoinTemplate", m_CoinTemplate);
    f("CoinsToProvide", CoinsToProvide);
    f("m_CorkUpImpulse", m_CorkUpImpulse, 0.f, 1e6f);
    f("m_CorkForwardImpulse", m_CorkForwardImpulse, 0.f, 1e6f);
    f("m_SpillDelay", m_SpillDelay, 0.f, 1e6f);
    f("m_MouthImpulse", m_MouthImpulse, 0.f, 1e6f);
    f("m_CorkMass", m_CorkMass, 0.f, 1e6f);
}

void CoinBottle::OnHookLatch(IBall&) {
    m_CheckForAngle = true;
}

bool CoinBottle::IsTippedOver(float xAngle) {
    // Angles above 180 are tilts the other way: 290 means -70 and passes, 310 means -50 and does
    // not. On the near side 75 passes and 60 does not; the limits 70 and 300 themselves do not
    // count.
    return (xAngle > 70.f && xAngle < 180.f) || (xAngle > 180.f && xAngle < 300.f);
}

void CoinBottle::Update() {
    if (!m_CheckForAngle || m_HasGiveCoins) return;
    const engine::Transform* tracker = m_RotationTracker ? m_RotationTracker.Get() : transform();
    // fmod keeps the sign, so -80 stays -80 here and the next line turns it into 280, the 0 to 360
    // form that IsTippedOver expects.
    float angle = std::fmod(tracker->localEulerAngles().x, 360.f);
    if (angle < 0.f) angle += 360.f;
    if (IsTippedOver(angle)) PopCork();
}

void CoinBottle::PopCork() {
    m_HasGiveCoins = true;
    m_CheckForAngle = false;
    if (engine::Transform* cork = m_CorkRB.Get()) {
        auto* body = cork->gameObject()->AddComponent<engine::Rigidbody>();
        cork->SetParent(nullptr);
        // Set before the impulses, because an impulse changes speed by impulse / mass: by default
        // 30 / 0.2 = 150 units per second along the cork's up axis.
        body->SetMass(m_CorkMass);
        body->SetIsKinematic(false);
        body->AddForce(cork->up() * m_CorkUpImpulse, engine::ForceMode::Impulse);
        body->AddForce(engine::Vec3(0.f, 0.f, 1.f) * m_CorkForwardImpulse, engine::ForceMode::Impulse);
    }
    PracticeTime::SlowForGoalVisit();
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::CoinJarOpen);
    SpawnCoins();
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("container").Str("container", "CoinBottle").Int("coins", CoinsToProvide).Vec("pos", transform()->position());
}

void CoinBottle::SpawnCoins() {
    StartCoroutine(Spill());
}

engine::Routine CoinBottle::Spill() {
    co_await engine::WaitForSeconds{m_SpillDelay};
    // Read after the wait, so the coins leave from where the mouth is now, not from where it was
    // when the cork popped.
    const engine::Transform* mouth = m_BottleMouth ? m_BottleMouth.Get() : transform();
    const engine::Vec3 up = mouth->up();
    // Straight out of the mouth, no spin.
    const CoinSpill spill{up, up, m_MouthImpulse, 0.f, 0.05f, 1.f};
    co_await spill.Spill(m_CoinTemplate, mouth->position(), CoinsToProvide);
}
