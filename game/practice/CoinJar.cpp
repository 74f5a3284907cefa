/*
 * Fills a jar with kinematic coins on Awake and lets them go when a ball first hits it. OnBallHit
 * hides the jar, breaks it, starts the Release coroutine and schedules the object's destruction.
 * Release goes over m_CoinsInJar twice: first to free and kick all the coins at once, then, from
 * the next frame, to send them off one at a time.
 */
#include "game/practice/CoinJar.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/practice/Fracture.h"
#include "game/practice/PracticeTime.h"
#include "game/track/CoinTraversal.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(CoinJar)

void CoinJar::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_CoinTemplate", m_CoinTemplate);
    f("m_CoinsParent", m_CoinsParent);
    f("m_FractureJar", m_FractureJar);
    f("m_DisplayParent", m_DisplayParent);
    f("m_Collider", m_Collider);
    f("m_CoinCount", m_CoinCount, 0, 1000);
    f("m_LifetimeAfterSmash", m_LifetimeAfterSmash, 0.f, 1e6f);
    f("m_CoinFollowDelay", m_CoinFollowDelay, 0.f, 1e6f);
    f("m_CoinInterval", m_CoinInterval, 0.f, 1e6f);
    f("m_CoinForceScale", m_CoinForceScale, 0.f, 1e6f);
    f("m_CoinTorqueScale", m_CoinTorqueScale, 0.f, 1e6f);
}

void CoinJar::Awake() {
    GenerateCoins();
}

void CoinJar::GenerateCoins() {
    const engine::Template* coin = m_CoinTemplate.Get();
    engine::Transform* parent = m_CoinsParent ? m_CoinsParent.Get() : transform();
    // Without a template the jar stays empty, but it can still be smashed.
    if (!coin) return;
    engine::Random& rng = engine::Runtime::Get().random();
    for (int i = 0; i < m_CoinCount; ++i) {
        engine::GameObject* go = engine::Instantiate(*coin, parent);
        const float x = rng.Range(-2.f, 2.f), y = rng.Range(0.f, 2.f), z = rng.Range(-2.f, 2.f);
        go->transform()->SetLocalPosition({x, y, z});
        const float ex = rng.Range(-360.f, 360.f), ey = rng.Range(-360.f, 360.f), ez = rng.Range(-360.f, 360.f);
        go->transform()->SetLocalEulerAngles({ex, ey, ez});
        auto* body = go->GetComponent<engine::Rigidbody>();
        // Kinematic coins hold their random places until Release frees them.
        if (body) body->SetIsKinematic(true);
        // A coin without a rigidbody is stored as an empty reference, which Release skips.
        m_CoinsInJar.emplace_back(body);
    }
}

void CoinJar::OnBallHit(IBall& ball) {
    if (m_IsSmashed) return;
    m_IsSmashed = true;
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (engine::GameObject* display = m_DisplayParent.Get()) display->SetActive(false);
    ball.HookHitHookBreakLayer();
    BreakJar();
    SpawnCoins();
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("container").Str("container", "CoinJar").Int("coins", m_CoinCount).Vec("pos", transform()->position());
    // Release runs on this component, so its waits should fit into this time: by default 10 coins
    // x 0.06 s = 0.6 s, well within 5 s. Keep that in mind when raising the count or the interval.
    engine::Destroy(gameObject(), m_LifetimeAfterSmash);
}

void CoinJar::BreakJar() {
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::GlassBreak);
    PracticeTime::SlowForGoalVisit();
    // The pieces are optional: without them the sound and the slow moment still happen.
    if (Fracture* pieces = m_FractureJar.Get()) pieces->Break();
}

void CoinJar::SpawnCoins() {
    StartCoroutine(Release());
}

engine::Routine CoinJar::Release() {
    engine::Random& rng = engine::Runtime::Get().random();
    for (const auto& ref : m_CoinsInJar) {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        // Out of the jar first, so the coins outlive it.
        body->transform()->SetParent(nullptr);
        body->SetIsKinematic(false);
        // One draw drives both push and spin, so they share a sign: by default r = 1.5 gives a
        // push of 150 and a torque of 7500, both along x.
        const float r = rng.Range(-2.f, 2.f);
        body->AddForce(engine::Vec3(r * m_CoinForceScale, 0.f, 0.f), engine::ForceMode::Impulse);
        body->AddTorque(engine::Vec3(r * m_CoinTorqueScale, 0.f, 0.f), engine::ForceMode::Impulse);
    }
    co_await engine::NextFrame{};
    for (const auto& ref : m_CoinsInJar) {
        // Looked up again on each turn, since a coin may have been destroyed during the waits.
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        // The delay adds to the intervals already waited: by default the third coin is due about 2
        // x 0.06 + 0.3 = 0.42 s after this loop starts.
        if (auto* flight = body->GetComponent<CoinTraversal>()) flight->StartLerpingAfter(m_CoinFollowDelay, nullptr, true);
        co_await engine::WaitForSeconds{m_CoinInterval};
    }
}
