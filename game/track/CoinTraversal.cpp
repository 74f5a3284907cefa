/*
 * Runs a coin's homing flight in stages: a request stores the target ball and starts a delay
 * coroutine, the end of the delay raises m_StartFollowing, and FixedUpdate then steps the coin
 * towards the ball until Arrive ends the flight. m_StartFollowing gates the movement, while a
 * non-zero m_Delay marks a wait that can still be cancelled. StartLerp skips the wait. A callback,
 * if one is set, decides what becomes of the coin on arrival.
 */
#include "game/track/CoinTraversal.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ScreenManager.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(CoinTraversal)

namespace {
Vexlo::Tech::ScreenManager* TrackScreenManager() {
    Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing();
    return sdk ? sdk->GetManager<Vexlo::Tech::ScreenManager>() : nullptr;
}
}  // namespace

void CoinTraversal::Fields(engine::FieldVisitor& f) {
    f("RB", RB);
    f("m_HomingSpeed", m_HomingSpeed, 0.f, 1e6f);
    f("m_ScaleDownSeconds", m_ScaleDownSeconds, 0.f, 1e6f);
}

void CoinTraversal::OnEnable() {
    if (Vexlo::Tech::ScreenManager* screens = TrackScreenManager())
        m_SceneSwitch = screens->OnBeforeSwitchScene.Subscribe({this, &CoinTraversal::OnBeforeSwitchScene});
}

void CoinTraversal::OnDisable() {
    engine::Tweens::KillTarget(transform());
    m_SceneSwitch.Reset();
}

void CoinTraversal::Recycle() {
    m_StartFollowing = false;
    m_TargetBall.Reset(nullptr);
    m_Callback = nullptr;
    m_Delay = 0;
}

void CoinTraversal::OnBeforeSwitchScene() {
    engine::Tweens::KillTarget(transform());
    // The wait has to stop too: FollowAfter would otherwise raise m_StartFollowing again once its
    // delay ran out.
    if (m_Delay) StopCoroutine(m_Delay);
    m_Delay = 0;
    m_StartFollowing = false;
}

void CoinTraversal::StartLerpingAfter(float seconds, std::function<void()> callback, bool scaleDown) {
    m_Callback = std::move(callback);
    BeginFlight(TrackServices::PlayerBall(), seconds, scaleDown);
}

void CoinTraversal::StartLerpingAfterWithTaget(float seconds, IBall& ball, bool scaleDown) {
    BeginFlight(&ball, seconds, scaleDown);
}

void CoinTraversal::StartLerp() {
    m_TargetBall = TrackServices::PlayerBall();
    m_StartFollowing = true;
    if (IBall* ball = m_TargetBall.Get()) ball->CoinConsumeInitiate();
}

void CoinTraversal::BeginFlight(IBall* ball, float seconds, bool scaleDown) {
    m_TargetBall = ball;
    // A new request replaces a pending wait. With two waits running, the older one could start the
    // flight too early.
    if (m_Delay) StopCoroutine(m_Delay);
    m_Delay = StartCoroutine(FollowAfter(seconds, scaleDown));
    // Counted now: a flight cut short by a scene switch still counts for the level.
    if (IBall* target = m_TargetBall.Get()) target->CoinConsumeInitiate();
}

engine::Routine CoinTraversal::FollowAfter(float seconds, bool scaleDown) {
    co_await engine::WaitForSeconds(seconds);
    m_Delay = 0;
    // A kinematic body ignores forces and gravity, so what is left of the spill's kick cannot
    // fight the positions FixedUpdate sets.
    if (engine::Rigidbody* body = RB.Get()) body->SetIsKinematic(true);
    m_StartFollowing = true;
    if (scaleDown) engine::Tweens::Scale(transform(), 0.f, m_ScaleDownSeconds);
}

void CoinTraversal::FixedUpdate() {
    if (!m_StartFollowing) return;
    IBall* ball = m_TargetBall.Get();
    engine::Transform* target = ball ? ball->SelfTransform() : nullptr;
    if (!target) {
        // The ball is gone: the coin cannot arrive anywhere.
        m_StartFollowing = false;
        return;
    }
    const engine::Vec3 goal = target->position();
    // At 300 units per second and a deltaTime of 0.02 a step is at most 6 units.
    const engine::Vec3 next =
        engine::MoveTowards(transform()->position(), goal, m_HomingSpeed * engine::GameTime().deltaTime);
    transform()->SetPosition(next);
    const engine::Vec3 d = goal - next;
    // Compares the squared distance, so arrival means closer than one unit: a coin 6.5 units away
    // steps 6, leaves 0.5, and 0.25 is below 1.
    if (glm::dot(d, d) < 1.f) Arrive(*ball);
}

void CoinTraversal::Arrive(IBall& ball) {
    // Lowered before the callback runs, so that a flight started from inside the callback is not
    // switched off afterwards.
    m_StartFollowing = false;
    ball.ConsumeCoin();
    if (m_Callback) {
        // The callback may hand the coin back to a pool that starts a new flight on it.
        std::function<void()> callback = m_Callback;
        callback();
    } else {
        engine::Destroy(gameObject());
    }
}
