// The ball at the end of a race: crossing the finish line, the bonus run-up, the ride along the
// finish-line spline, the swinging bonus aim and its one shot, landing on a platform and the
// finish sequence that pays its multiplier.
#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineComputer.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/IBallLevelFlow.h"
#include "game/ball/JigglyRope.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallFreezeAim.h"
#include "game/ball/states/BallInLaunch.h"
#include "game/framework/EventManager.h"
#include "game/framework/Helper.h"
#include "game/merge/MergeManager.h"
#include "game/track/BonusPlatform.h"
#include "game/track/CurrencyMover.h"
#include "game/track/TrackServices.h"

using Vexlo::Tech::Bindings;

namespace {
// StartBonusAim tags its endless tween with this id and OnFreezeAim kills it by the same id, so
// both must go on using this constant.
constexpr const char* BONUS_AIM_TWEEN_ID = "BonusAim";
const engine::Vec3 BONUS_AIM_TOP(-45.f, 0.f, 0.f);
const engine::Vec3 REWARD_ABOVE_PLATFORM(0.f, 6.f, 0.f);

engine::EventLog& BonusEvents() {
    return engine::Runtime::Get().events();
}
}  // namespace

// Leaves the rope in place for the rest of this frame. With no rope spawned nothing is queued, so
// callers need not check first.
void Ball::DropRopesNextFrame() {
    if (!SpawnedRopeController()) return;
    Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this] { RemoveOldRope(); }));
}

void Ball::CrossedFinishLine(int /*position*/) {
    m_CanPlay = false;
    if (BallCollider && m_NonBouncyMaterial) BallCollider->SetMaterial(m_NonBouncyMaterial.shared());
    if (BallHook) {
        BallHook->Stop();
        BallHook->DetachHook();
        BallHook->DisablePointer();
        BallHook->gameObject()->SetActive(false);
    }
    DropRopesNextFrame();
}

// ---- run-up and spline ride -------------------------------------------------------------------

void Ball::StartBonus(const engine::Vec3&) {
    // MoveFromCheckpointUI reads this flag: a ball that comes back after this point gets m_CanPlay
    // and its hook, both turned off below, switched on again.
    m_StartedBonus = true;
    m_CanPlay = false;
    if (MagnetFX) MagnetFX->Stop();
    if (m_EventManager) m_EventManager->TriggerEvent(Bindings::Events::OnBonusStart);
    if (BallHook) {
        BallHook->Stop();
        BallHook->DetachHook();
        BallHook->DisablePointer();
        BallHook->gameObject()->SetActive(false);
    }
    DropRopesNextFrame();
    SetDrag(DragOnHook);
    ChangeState<BallInLaunch>();
}

// The two slide velocities act as accelerations here, since each fixed step adds a dt-sized share
// of them to the current velocity. A forward value of 10 with a 0.02 s step adds 0.2 per call, so
// 10 over a second. The spin is set outright and does not build up.
void Ball::LaunchStep() {
    if (!BallRB) return;
    const float dt = engine::GameTime().fixedDeltaTime;
    BallRB->SetVelocity(BallRB->velocity() +
                        engine::Vec3(0.f, m_SlideDownVelocity * dt, m_SlideForwardVelocity * dt));
    BallRB->SetAngularVelocity(engine::Vec3(Tuning().LaunchSpin, 0.f, 0.f));
}

// Returns how far along the spline the ball's nearest point lies, for MoveOnSpline to go on from,
// so the ball joins the line beside it and not at its start. Without a spline it returns 0.
double Ball::StartFinishLineRide() {
    engine::SplineComputer* spline = FinishLineSpline();
    const double percent = spline ? spline->Project(transform()->position()) : 0.0;
    MakeKinematic();
    return percent;
}

void Ball::MoveOnSpline(double& percent) {
    engine::SplineComputer* spline = FinishLineSpline();
    if (!spline || !BallRB) return;
    const float dt = engine::GameTime().fixedDeltaTime;
    // The pace is a share of the whole spline per second, so a longer spline is ridden faster. A
    // pace of 0.25 with a 0.02 s step adds 0.005 per call, and the cap holds percent at 1.0 once
    // the end is reached.
    percent = std::min(1.0, percent + static_cast<double>(Tuning().FinishLinePace) * dt);
    const engine::SplineSample sample = spline->Evaluate(percent);
    const engine::Quat spin = glm::angleAxis(glm::radians(Tuning().FinishLineSpin * dt), transform()->right());
    BallRB->MovePosition(sample.position + Tuning().FinishLineHeight * sample.up);
    BallRB->MoveRotation(glm::normalize(spin * BallRB->rotation()));
}

void Ball::FreezeAndAim() {
    ChangeState<BallFreezeAim>();
}

// ---- the bonus aim and shot -------------------------------------------------------------------

void Ball::StartBonusAim() {
    MakeKinematic();
    if (BonusAim) {
        engine::Transform* aim = BonusAim->transform();
        aim->SetRotation(engine::QuatIdentity());
        aim->SetPosition(transform()->position());
        BonusAim->SetActive(true);
        // Swings back and forth without end until OnFreezeAim kills it; the linear ease keeps the
        // swing at an even speed.
        engine::Tweens::Rotate(aim, BONUS_AIM_TOP, Tuning().BonusAimSwingSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(BONUS_AIM_TWEEN_ID);
    }
    if (BallHook) {
        BallHook->DetachHook();
        BallHook->DisablePointer();
        BallHook->transform()->SetPosition(transform()->position());
    }
    if (IBallLevelFlow* level = m_LevelFlow.Get()) level->ShowTapToShootUI();
    BonusEvents().Write("bonus").Str("bonus", "aim").Vec("pos", transform()->position());
}

void Ball::OnFreezeAim() {
    // Set on the first press, so later calls return here and a second press cannot shoot again.
    if (m_BonusTouch) return;
    auto* input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>();
    if (!input || !input->primaryPointerPressedThisFrame()) return;
    m_BonusTouch = true;
    if (IBallLevelFlow* level = m_LevelFlow.Get()) level->HideTapToShootUI();
    // The swing has to stop before the aim's forward is read, so that the shot keeps the direction
    // the aim had at the press.
    engine::Tweens::Kill(BONUS_AIM_TWEEN_ID);
    if (!BonusAim) return;
    BonusAim->SetActive(false);
    OnBonusLaunchWithHook(BonusAim->transform()->forward());
}

// Blends from the minimum to the maximum by merge level. If full power came at level 10 and speed
// ran from 20 to 40, level 5 would give t = 0.5 and speed 30, while level 15 would clamp to t = 1
// and speed 40. The result holds speed in x and dash distance in y.
engine::Vec2 Ball::BonusShotSpeedAndDash(int highestLevel) const {
    const float t = std::clamp(static_cast<float>(highestLevel) / Tuning().BonusFullPowerLevel, 0.f, 1.f);
    return {glm::mix(m_BonusHookSpeedMinMax.x, m_BonusHookSpeedMinMax.y, t),
            glm::mix(m_BonusHookDashDistanceMinMax.x, m_BonusHookDashDistanceMinMax.y, t)};
}

// The direction is only logged here. The aim's pose is handed over by copying it to BallAim, and
// that copy, the hook's speed and dash and the freed body all have to be in place before
// ShootRoutine is called.
void Ball::OnBonusLaunchWithHook(const engine::Vec3& direction) {
    if (BallAim && BonusAim) {
        BallAim->transform()->SetPosition(BonusAim->transform()->position());
        BallAim->transform()->SetRotation(BonusAim->transform()->rotation());
    }
    if (!BallHook) return;
    BallHook->gameObject()->SetActive(true);
    const int level = m_MergeManager ? m_MergeManager->GetCurrentHighestLevelNumber() : 0;
    const engine::Vec2 power = BonusShotSpeedAndDash(level);
    BallHook->EnablePointer();
    BallHook->Speed = power.x;
    BallHook->DashDistance = power.y;
    MakeNonKinematic();
    SetDrag(Tuning().BonusShotDrag);
    BonusEvents()
        .Write("bonus")
        .Str("bonus", "shot")
        .Vec("direction", direction)
        .Num("speed", power.x)
        .Int("ballLevel", level);
    ShootRoutine(Tuning().BonusRopeSlack);
}

// ---- landing and the finish -------------------------------------------------------------------

void Ball::ResetBallVelocityInBonus() {
    StartCoroutine(ReelInAfter(Tuning().StillLandingDelay));
}

engine::Routine Ball::ReelInAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (BallRB) BallRB->SetVelocity(engine::Vec3(0.f));
    // The ropes are looked up after the wait, since the one present when the coroutine started may
    // be gone by then. A rope with a rest length of 1 or less is left as it is; the jiggly rope
    // has no such limit.
    RopeController* rope = SpawnedRopeController();
    if (rope && rope->Rope() && rope->Rope()->restLength() - 1.f > 0.f)
        rope->RemoveExtraLength(Tuning().LandingReelIn);
    if (JigglyRope* jiggly = ActiveJigglyRope()) jiggly->RemoveExtraLength(Tuning().LandingReelIn);
}

void Ball::OnHitTargetBonus() {
    if (BallRB) BallRB->SetVelocity(engine::Vec3(0.f));
    if (RopeController* rope = SpawnedRopeController()) rope->RemoveExtraLength(Tuning().LandingReelIn);
    if (JigglyRope* jiggly = ActiveJigglyRope()) jiggly->RemoveExtraLength(Tuning().LandingReelIn);
    // Cleared a second time so that the ball hangs still whatever speed shortening the ropes gave
    // it.
    if (BallRB) BallRB->SetVelocity(engine::Vec3(0.f));
    StartCoroutine(SlackenAfter(Tuning().MovingLandingSlacken));
}

engine::Routine Ball::SlackenAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (RopeController* rope = SpawnedRopeController()) rope->AddGanglingRopeLength();
    if (JigglyRope* jiggly = ActiveJigglyRope()) jiggly->AddGanglingRopeLength();
}

void Ball::StartFinishSequence(BonusPlatform& platform) {
    StartCoroutine(PlayFinishSequence(engine::Ref<BonusPlatform>(&platform)));
}

// Takes a Ref because the coroutine outlives the call that started it: if the platform is gone
// after the first wait, the reward is skipped but the game still ends.
engine::Routine Ball::PlayFinishSequence(engine::Ref<BonusPlatform> platform) {
    SetDrag(DragOnHook);
    co_await engine::WaitForSeconds{Tuning().LandingSettle};
    PlayParticle(Bindings::Particles::Confetti, transform()->position());
    if (BonusPlatform* p = platform.Get())
        GiveMoneyReward(p->Multiplier, p->transform()->position() + REWARD_ABOVE_PLATFORM);
    co_await engine::WaitForSeconds{Tuning().RewardToEnd};
    if (m_EventManager) m_EventManager->TriggerEvent(Bindings::Events::OnGameEnd);
}

void Ball::GiveMoneyReward(int multiplier, const engine::Vec3& position) {
    // Splits the reward into coins that fly and coins credited straight to the level. With a limit
    // of 10, a multiplier of 25 gives 15 direct and 10 flying, while a multiplier of 4 gives 0
    // direct and 4 flying.
    const int direct = std::max(0, multiplier - Tuning().MaxFlyingBonusCoins);
    if (IBallLevelFlow* level = m_LevelFlow.Get(); level && direct > 0)
        level->SetCoinObtainedInLevel(level->CoinObtainedInLevel() + direct);
    const int flying = std::min(multiplier, Tuning().MaxFlyingBonusCoins);
    CurrencyMover* mover = TrackServices::Mover();
    if (mover && flying > 0) mover->SpawnCoinsAt(Bindings::Currency::Coin, position, flying);
    BonusEvents()
        .Write("bonus")
        .Str("bonus", "reward")
        .Int("multiplier", multiplier)
        .Int("flying", flying)
        .Int("direct", direct);
}
