// The ball meeting the world: physics contacts and trigger volumes by the touched object's layer,
// riding slides, breaking on deadly surfaces and coming back at a checkpoint.
#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineComputer.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/IBallCheckpoints.h"
#include "game/ball/MoveToUICanvas.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallInLaunch.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallMovingOnFinishLineSpline.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "game/economy/IPowerUp.h"
#include "game/framework/EventManager.h"
#include "game/framework/Helper.h"
#include "game/framework/PhysicsLayer.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/presentation/SoundManager.h"
#include "game/track/Coin.h"
#include "game/track/Fluid.h"
#include "game/track/IGrabResource.h"
#include "game/track/IInteractionArea.h"
#include "game/track/IObstacle.h"
#include "game/track/ISlide.h"

using Vexlo::Tech::Bindings;
using Vexlo::Tech::HapticTypes;
using Vexlo::Tech::PhysicsLayer;

namespace {

void LogRespawn(const engine::GameObject& ball, const char* step, const engine::Vec3& pos) {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("respawn").Str("object", ball.name).Str("step", step).Vec("pos", pos);
}
}  // namespace

// Null when no slide is being ridden or the slide has been destroyed, so callers check the result
// each time.
ISlide* Ball::CurrentSlide() const {
    return dynamic_cast<ISlide*>(m_CurrentSlide.Get());
}

// ---- physics contacts -------------------------------------------------------------------------

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    // A kinematic ball is being carried by a spline, held for aiming or broken, so its contacts
    // are ignored until it is freed again.
    if (!BallRB || BallRB->isKinematic()) return;
    engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other) return;
    const int layer = other->layer();
    // Counts only during the launch. The spline is stored before the state change so that
    // StartFinishLineRide and MoveOnSpline can find it; both cope with an object that has none.
    if (layer == PhysicsLayer::HOOK_AVOID_FINISH_LINE && IsInState<BallInLaunch>()) {
        m_FinishLineSpline = other->GetComponent<engine::SplineComputer>();
        ChangeState<BallMovingOnFinishLineSpline>();
        return;
    }
    // Returns even when TryStartSlide refuses, so a slide touched with the finger up never reaches
    // the ground and kill checks below.
    if (!m_IsFingerDown && layer == PhysicsLayer::SLIDE) {
        TryStartSlide(*other);
        return;
    }
    if (other->CompareTag("Ground") && m_CanPlayHitVFX && BallRB->velocity().y != 0.f) {
        StartCoroutine(HitTimer());
        PlayParticle(Bindings::Particles::BallHit,
                     transform()->position() - 0.5f * engine::Vec3(0.f, 1.f, 0.f));
    }
    if (layer == PhysicsLayer::BALL_KILL_LAYER) {
        // Listing the states that can die keeps a ball that is already in BallKill from being
        // killed again.
        if (IsInState<BallReadyToAim>() || IsInState<BallAiming>() || IsInState<BallInLaunch>() ||
            IsInState<BallShoot>())
            ChangeState<BallKill>();
    } else if (layer == PhysicsLayer::INTERACTABLE) {
        if (auto* obstacle = other->GetComponent<IObstacle>()) obstacle->OnBallHit(*this);
    }
}

// Holds back the ground hit effect for the cooldown, so a ball that bounces quickly does not spawn
// one on each contact.
engine::Routine Ball::HitTimer() {
    m_CanPlayHitVFX = false;
    co_await engine::WaitForSeconds{Tuning().HitVfxCooldown};
    m_CanPlayHitVFX = true;
}

// Refuses while another slide is being ridden or too soon after m_LastFingerUpTime. With a delay
// of 0.5 and a stamp of 10.0, a touch at 10.3 is refused and one at 10.5 is accepted.
// AdvanceOnSlide renews the stamp at the end of a ride, so the ball is not caught again by the
// slide it is just leaving.
bool Ball::TryStartSlide(engine::GameObject& other) {
    if (GameNow() - m_LastFingerUpTime < Tuning().SlideReentryDelay || m_CurrentSlide) return false;
    ISlide* slide = other.GetComponent<ISlide>();
    // ISlide is an interface, so the cast across to Component supplies the instance id and
    // something the ball can hold a reference to. A null slide casts to null, and the check below
    // covers both cases.
    auto* slideComponent = dynamic_cast<engine::Component*>(slide);
    if (!slide || !slideComponent) return false;
    const uint64_t id = slideComponent->InstanceId();
    if (slide->IsOneTimeSlide()) {
        // A one-time slide is remembered by instance id from the moment it is accepted, so it
        // cannot be ridden a second time even if the first ride is cut short.
        if (m_HandledSlides.count(id)) return false;
        m_HandledSlides.insert(id);
    }
    // The slide and its spline are stored before the state change because StartSliding and
    // AdvanceOnSlide work from them.
    m_CurrentSlide = slideComponent;
    if (SpawnedRopeController()) TearRopes();
    m_WaterfallSpline = slide->GetSlideSpline();
    ChangeState<BallSliding>();
    return true;
}

// ---- trigger volumes --------------------------------------------------------------------------

void Ball::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    const int layer = go->layer();
    if (layer == PhysicsLayer::GRAB_RESOURCE) {
        // A picked coin only vanishes; its grab resource counts it.
        if (auto* coin = go->GetComponent<Coin>(); coin && coin->IsAvailable) {
            coin->OnPicked();
            LightHaptic();
        }
        if (auto* resource = go->GetComponent<IGrabResource>()) {
            resource->Grab(*this);
            PlaySound(Bindings::Sounds::CoinCollection);
            LightHaptic();
        }
    } else if (layer == PhysicsLayer::INTERACTABLE) {
        // An object on this layer can be an obstacle, a power-up or both, so the two are looked up
        // separately.
        if (auto* obstacle = go->GetComponent<IObstacle>()) {
            LightHaptic();
            obstacle->OnBallHit(*this);
        }
        if (auto* power = go->GetComponent<IPowerUp>()) {
            power->OnPickupPower();
            if (MagnetFX) MagnetFX->Play();
            PlaySound(Bindings::Sounds::CoinCollection);
        }
    }
    if (layer == PhysicsLayer::WATER)
        if (auto* water = go->GetComponent<Fluid>()) Splash(*water);
    if (layer == PhysicsLayer::INTERACTION_AREA)
        if (auto* area = go->GetComponent<IInteractionArea>()) area->OnBallEnterArea();
}

void Ball::ConsumeTreasureChest(IObstacle& chest) {
    PlaySound(Bindings::Sounds::PowerConsume);
    PlayParticle(Bindings::Particles::TreasureChestConsume, chest.transform()->position());
    LightHaptic();
}

void Ball::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (go->layer() != PhysicsLayer::INTERACTION_AREA) return;
    if (auto* area = go->GetComponent<IInteractionArea>()) area->OnBallExitArea();
}

// The splash sits on the water line, under the ball.
void Ball::Splash(const Fluid& water) {
    const engine::Vec3 at = transform()->position();
    const engine::Vec3 splash(at.x, water.SurfaceHeight(), at.z);
    PlayParticle(Bindings::Particles::WaterBigSplash, splash);
    PlaySound(Bindings::Sounds::WaterBedEnter);
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) log.Write("water").Str("object", gameObject()->name).Str("action", "splash").Vec("pos", splash);
}

// ---- riding a slide ---------------------------------------------------------------------------

double Ball::StartSliding(float& moveSpeed) {
    ISlide* slide = CurrentSlide();
    if (slide && slide->GetSlideType() == SlideType::Water && WaterTrailFX) WaterTrailFX->Play();
    if (engine::GameObject* trail = BallTrail()) trail->SetActive(false);
    double percent = 0.0;
    if (engine::SplineComputer* spline = WaterfallSpline())
        percent = spline->Project(transform()->position());
    MakeKinematic();
    if (slide) {
        moveSpeed = slide->GetSlideSpeed();
        slide->StartedSliding();
    }
    return percent;
}

// Moves the ball one fixed step along the slide and returns true once the ride is over, after
// which the state has already changed and the caller must not advance again.
bool Ball::AdvanceOnSlide(double& percent, float moveSpeed) {
    engine::SplineComputer* spline = WaterfallSpline();
    if (!spline || !BallRB) {
        // The slide went away under the ball: drop off where it is.
        ChangeState<BallReadyToAim>();
        return true;
    }
    const float dt = engine::GameTime().fixedDeltaTime;
    const double step = std::max(0.0, static_cast<double>(moveSpeed) * dt);
    // The speed is a share of the spline per second. At 0.5 with a 0.02 s step each call adds
    // 0.01; from 0.995 the remaining 0.005 is less than the step, so percent becomes exactly 1.0
    // and the end test below holds. A negative speed counts as zero, so the ball never runs
    // backwards.
    percent = 1.0 - percent <= step ? 1.0 : percent + step;
    const engine::SplineSample sample = spline->Evaluate(percent);
    const engine::Vec3 point = sample.position + Tuning().SlideHeight * sample.up;
    const engine::Quat spin = glm::angleAxis(glm::radians(Tuning().SlideSpinSpeed * dt), transform()->right());
    const engine::Quat rotation = glm::normalize(spin * BallRB->rotation());
    if (percent < 1.0) {
        BallRB->MovePosition(point);
        BallRB->MoveRotation(rotation);
        return false;
    }
    // On the last step the body and the transform are both set outright, so that the state change
    // and the push below start from the end of the slide and not from the previous step's pose.
    BallRB->SetPosition(point);
    BallRB->SetRotation(rotation);
    transform()->SetPositionAndRotation(point, rotation);
    m_LastFingerUpTime = GameNow();
    const ISlide* slide = CurrentSlide();
    // Read before the state change, because StopSliding clears m_CurrentSlide and the force would
    // then come out as 0.
    const float exitForce = slide ? slide->GetBallExitForce() : 0.f;
    ChangeState<BallReadyToAim>();
    // The body must be dynamic before the push, since a kinematic one does not respond to forces.
    // With a SlideExitImpulse of 2 and an exit force of 5 the impulse is 10, along the spline's
    // forward direction at its end.
    MakeNonKinematic();
    BallRB->AddForce(sample.forward * (Tuning().SlideExitImpulse * exitForce), engine::ForceMode::Impulse);
    return true;
}

// The trail and the physics are restored even if the slide has been destroyed in the meantime;
// only the water effect and the slide's own notice depend on it.
void Ball::StopSliding() {
    ISlide* slide = CurrentSlide();
    if (slide && slide->GetSlideType() == SlideType::Water && WaterTrailFX) WaterTrailFX->Stop();
    if (engine::GameObject* trail = BallTrail()) trail->SetActive(true);
    MakeNonKinematic();
    if (slide) {
        slide->StoppedSliding();
        m_CurrentSlide = nullptr;
    }
}

// ---- death ------------------------------------------------------------------------------------

void Ball::BreakBall() {
    Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this] { RemoveOldRope(); }));
    if (MagnetFX) MagnetFX->Stop();
    PlaySound(Bindings::Sounds::BallBreak);
    Haptic(HapticTypes::HeavyImpact);
    if (engine::Transform* model = BallModelTransform()) model->gameObject()->SetActive(false);
    // As a trigger the hidden ball no longer pushes against the pieces spawned in its place.
    if (BallCollider) BallCollider->SetIsTrigger(true);
    MakeKinematic();
    if (BrokenBallTemplate) {
        engine::GameObject* pieces =
            engine::Instantiate(*BrokenBallTemplate, transform()->position(),
                                engine::Quat(1.f, 0.f, 0.f, 0.f), transform()->parent());
        // The pieces are made dynamic one by one so that they fall apart, and the whole group is
        // removed after its lifetime.
        for (engine::Rigidbody* body : pieces->GetComponentsInChildren<engine::Rigidbody>(true))
            body->SetIsKinematic(false);
        engine::Destroy(pieces, Tuning().BrokenBallLifetime);
    }
    // Sent last, so listeners find the ball already hidden and frozen.
    if (m_EventManager) m_EventManager->TriggerEvent(Bindings::Events::OnPlayerKilled);
}

// ---- coming back ------------------------------------------------------------------------------

void Ball::StartFromCheckpoint() {
    CheckAndSpawnAtCheckpoint();
    StartCoroutine(RespawnRoutine());
}

void Ball::CheckAndSpawnAtCheckpoint() {
    IBallCheckpoints* checkpoints = m_Checkpoints.Get();
    engine::Vec3 position(0.f);
    // Without a known position the ball comes back where it died.
    if (checkpoints && checkpoints->TryGetCheckpointPos(BALL_ID, position)) {
        if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance()) cameras->TeleportCurrentCamera(0.15f);
        transform()->SetPosition(position);
        // The body is moved along with the transform so that physics does not carry on from the
        // place of death.
        if (BallRB) BallRB->SetPosition(position);
        checkpoints->SpawnedAtCheckpoint();
    }
    LogRespawn(*gameObject(), "checkpoint", transform()->position());
}

engine::Routine Ball::RespawnRoutine() {
    // Waits in real time, so the ball still comes back if game time is slowed or paused.
    co_await engine::WaitForSecondsRealtime{Tuning().RespawnWait};
    IBallCheckpoints* checkpoints = m_Checkpoints.Get();
    MoveFromCheckpointUI(checkpoints ? checkpoints->GetLatestLifeUITransform() : nullptr);
}

void Ball::MoveFromCheckpointUI(engine::Transform* lifeIcon) {
    HideTrail();
    engine::Transform* model = BallModelTransform();
    // The tween can outlive the ball, so the closing step holds a Ref and does nothing if the ball
    // has been destroyed.
    const engine::Ref<Ball> self(this);
    auto finish = [self] {
        Ball* ball = self.Get();
        if (!ball) return;
        ball->MakeNonKinematic();
        if (ball->BallCollider) {
            ball->BallCollider->SetIsTrigger(false);
            ball->BallCollider->SetEnabled(true);
        }
        ball->ShowTrail();
        // StartBonus switched the hook object off, so a ball that comes back after it needs the
        // hook and its pointer turned on again.
        if (ball->m_StartedBonus) {
            ball->m_CanPlay = true;
            if (ball->BallHook) {
                ball->BallHook->EnablePointer();
                ball->BallHook->gameObject()->SetActive(true);
            }
        }
        ball->ChangeState<BallReadyToAim>();
        LogRespawn(*ball->gameObject(), "ready", ball->transform()->position());
    };
    if (!model) {
        finish();
        return;
    }
    // The model seems to fly from the life counter back into the ball; without an icon (or a
    // camera to place it) it grows back where the ball is.
    if (lifeIcon && m_MainCam) {
        const engine::Vec3 icon = lifeIcon->position();
        model->SetPosition(
            m_MainCam->ScreenToWorldPoint(icon.x, icon.y, m_MainCam->nearClipPlane + Tuning().RespawnDepth));
    }
    // The full scale is kept before shrinking because it is the tween's target: a model at scale 1
    // starts at 0.1 and grows back to 1.
    const engine::Vec3 formerScale = model->localScale();
    model->SetLocalScale(formerScale * 0.1f);
    model->gameObject()->SetActive(true);
    engine::Tweens::Scale(model, formerScale, Tuning().RespawnFlight);
    // A local position of zero is the model's place in the ball. The scale tween runs for the same
    // time, so the model is at full size when finish frees the ball.
    engine::Tweens::LocalMove(model, engine::Vec3(0.f), Tuning().RespawnFlight)
        .SetEase(engine::Ease::Linear)
        .OnComplete(finish);
}

void Ball::OnCheckpointEntryUpdated() {
    IBallCheckpoints* checkpoints = m_Checkpoints.Get();
    if (!checkpoints) return;
    // The flight takes time, so the callback holds a Ref to the manager and adds the life only if
    // it still exists on arrival.
    const engine::Ref<IBallCheckpoints> manager(checkpoints);
    MoveToCheckpointUI(checkpoints->GetLatestLifeUITransform(), [manager] {
        if (IBallCheckpoints* m = manager.Get()) m->AddLife();
    });
}

void Ball::MoveToCheckpointUI(engine::Transform* lifeIcon, std::function<void()> onArrived) {
    engine::Transform* model = BallModelTransform();
    if (!lifeIcon || !model) return;
    // The copy goes under the ball's parent, so the ball's own movement does not drag it along on
    // its way to the icon.
    engine::GameObject* copy = engine::Instantiate(*model->gameObject(), transform()->parent());
    engine::Transform* t = copy->transform();
    // The second child of a model is its trail: the copy flies without it.
    if (t->childCount() >= 2) t->GetChild(1)->gameObject()->SetActive(false);
    t->SetPosition(model->position());
    // World scale is used because the copy no longer sits under the ball and would otherwise lose
    // the scale it inherited there.
    t->SetLocalScale(model->lossyScale());
    const engine::Ref<engine::GameObject> flying(copy);
    auto* mover = copy->AddComponent<MoveToUICanvas>();
    mover->MoveTo(lifeIcon, m_MainCam.Get(), Tuning().LifeCopySpeed, [flying, onArrived = std::move(onArrived)] {
        if (onArrived) onArrived();
        if (engine::GameObject* go = flying.Get()) {
            // The shrink below runs for a fixed time while the flight depends on speed, so it may
            // still be active on arrival and has to be stopped before its target is destroyed.
            engine::Tweens::KillTarget(go->transform());
            engine::Destroy(go);
        }
    });
    engine::Tweens::Scale(t, t->localScale() * 0.25f, Tuning().RespawnFlight);
}

void Ball::HideTrail() {
    if (engine::GameObject* trail = BallTrail()) trail->SetActive(false);
}

void Ball::ShowTrail() {
    if (engine::GameObject* trail = BallTrail()) trail->SetActive(true);
}
