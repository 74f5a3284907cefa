/*
 * Bobs a rocket until the player's hook latches on it, then drives it upward and schedules a
 * reload of the active scene. OnLevelLoaded reads the level number and the session's history, and
 * either hides a used rocket or starts the bob. A latch calls StartRocket, which hands the motion
 * from the tween to FixedUpdate and records the level as used; two delayed calls then run
 * StoreVisit and LoadRocketLevel. The session carries the outcome across the reload, where
 * RocketLevelHelper picks it up.
 */
#include "game/track/Rocket.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/Helper.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/presentation/ScreenManager.h"
#include "game/track/BallRef.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(Rocket)

namespace {
template <class T>
T* Manager() {
    Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing();
    return sdk ? sdk->GetManager<T>() : nullptr;
}
}  // namespace

void Rocket::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_TryMeText", m_TryMeText);
    f("m_Speed", m_Speed);
    f("m_BobHeight", m_BobHeight, 0.f, 1e6f);
    f("m_BobSeconds", m_BobSeconds, 0.f, 1e6f);
    f("m_TopSpeed", m_TopSpeed, 0.f, 1e6f);
    f("m_Acceleration", m_Acceleration, 0.f, 1e6f);
    f("m_DecideVisitAfter", m_DecideVisitAfter, 0.f, 1e6f);
    f("m_LoadVisitAfter", m_LoadVisitAfter, 0.f, 1e6f);
}

void Rocket::OnEnable() {
    if (auto* bus = TrackServices::Events())
        m_LevelLoaded = bus->Listen(Bindings::Events::OnLevelLoaded, {this, &Rocket::OnLevelLoaded});
}

void Rocket::OnDisable() {
    m_LevelLoaded.Reset();
}

std::shared_ptr<Rocket::HistoryPayload> Rocket::DefaultHistoryPayload() {
    return std::make_shared<HistoryPayload>();
}

// The level number is read first because the history lookup depends on it. Without a session or a
// stored history the rocket starts from an empty one and is offered.
void Rocket::OnLevelLoaded(const std::any&) {
    if (auto* levels = Manager<GameLevelManager>()) m_CurrentLevelNumber = levels->CurrentLevelNumber();
    m_CurrentHistoryPayload = nullptr;
    if (auto* session = Manager<Vexlo::Tech::SessionManager>())
        m_CurrentHistoryPayload =
            session->GetDataFromSession<HistoryPayload>(SESSION_KEY_ROCKET_HISTORY_PAYLOAD, nullptr);
    if (!m_CurrentHistoryPayload) m_CurrentHistoryPayload = DefaultHistoryPayload();
    if (m_CurrentHistoryPayload->RocketHistoryLevels.count(m_CurrentLevelNumber)) {
        if (engine::GameObject* label = m_TryMeText.Get()) label->SetActive(false);
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform* t = transform();
    // From local y 3 with the default height 0.5, the rocket moves to 3.5 in one second and back
    // in the next, until StartRocket kills the tween.
    m_MoveTween = engine::Tweens::LocalMoveY(t, t->localPosition().y + m_BobHeight, m_BobSeconds)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetUpdate(engine::UpdateMode::Physics);
}

void Rocket::OnHookLatch(IBall& sourceBall) {
    // A computer racer's hook holds on to the rocket like a beam and leaves it for the player: a
    // climb it started would spend the player's rocket and drag the racer up into the sky, off the
    // race and over the finish line.
    if (m_ShouldMove || !sourceBall.IsPlayer()) return;
    // StartRocket sets m_ShouldMove, so later latches return early and one ride schedules one pair
    // of delayed calls.
    StartRocket();
    Log("latched");
    sourceBall.RidingRocket();
    const BallRef ball(&sourceBall);
    const engine::Ref<Rocket> self(this);
    // The delayed calls look up the rocket and the ball when they fire, since either may be gone
    // by then. m_DecideVisitAfter has to stay below m_LoadVisitAfter: the visit flag must be in
    // the session before the scene switches.
    Vexlo::Tech::Helper::ExecuteAfter(m_DecideVisitAfter, [self, ball] {
        Rocket* me = self.Get();
        IBall* rider = ball.Get();
        if (me && rider) me->StoreVisit(rider->SelfTransform()->position());
    });
    Vexlo::Tech::Helper::ExecuteAfter(m_LoadVisitAfter, [self, ball] {
        Rocket* me = self.Get();
        IBall* rider = ball.Get();
        if (me && rider) me->LoadRocketLevel(*rider);
    });
}

void Rocket::StartRocket() {
    if (engine::GameObject* label = m_TryMeText.Get()) label->SetActive(false);
    // The bob also writes the rocket's height, so it has to end before FixedUpdate takes over the
    // climb.
    m_MoveTween.Kill();
    m_MoveTween = engine::Tween();
    m_ShouldMove = true;
    if (!m_CurrentHistoryPayload) m_CurrentHistoryPayload = DefaultHistoryPayload();
    m_CurrentHistoryPayload->RocketHistoryLevels.insert(m_CurrentLevelNumber);
    if (auto* session = Manager<Vexlo::Tech::SessionManager>())
        session->AddDataToSession(SESSION_KEY_ROCKET_HISTORY_PAYLOAD, m_CurrentHistoryPayload);
    Log("launch");
}

// The flag marks the next load as a visit and is cleared there, while the ball position stays in
// the session until the load that returns from the visit.
void Rocket::StoreVisit(const engine::Vec3& ballPosition) {
    auto* session = Manager<Vexlo::Tech::SessionManager>();
    if (!session) return;
    session->AddFlagToSession(SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL);
    auto payload = std::make_shared<Payload>();
    payload->BallPos = ballPosition;
    session->AddDataToSession(SESSION_KEY_ROCKET_LEVEL_PAYLOAD, payload);
}

// The same scene again: its next load plays the visit.
void Rocket::LoadRocketLevel(IBall&) {
    auto* screens = Manager<Vexlo::Tech::ScreenManager>();
    if (!screens) return;
    Log("visit level");
    const engine::Scene* scene = engine::Runtime::Get().scenes().GetActiveScene();
    if (scene) screens->SwitchScene(scene->buildIndex());
}

void Rocket::FixedUpdate() {
    if (!m_ShouldMove) return;
    const float dt = engine::GameTime().fixedDeltaTime;
    // Speed grows before the move: from rest, with both limits at the default 50 and a 0.02 second
    // step, it gains 1 per step and reaches the top after 50 steps.
    m_Speed = engine::MoveTowards(m_Speed, m_TopSpeed, m_Acceleration * dt);
    engine::Transform* t = transform();
    t->SetPosition(t->position() + engine::Vec3(0.f, 1.f, 0.f) * dt * m_Speed);
}

void Rocket::Log(const char* action) const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("rocket")
            .Str("action", action)
            .Int("level", m_CurrentLevelNumber)
            .Vec("pos", transform()->position());
}
