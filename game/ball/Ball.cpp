#include "game/ball/Ball.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"
#include "game/ball/AimJoystick.h"
#include "game/ball/BallHook.h"
#include "game/ball/JigglyRope.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallFinish.h"
#include "game/ball/states/BallFreezeAim.h"
#include "game/ball/states/BallIdle.h"
#include "game/ball/states/BallInBonus.h"
#include "game/ball/states/BallInLaunch.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallMovingOnFinishLineSpline.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "game/framework/EventManager.h"
#include "game/framework/Helper.h"
#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/SoundManager.h"

ENGINE_COMPONENT(Ball)

using Vexlo::Tech::Bindings;
using Vexlo::Tech::HapticTypes;

namespace {
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
constexpr float MIN_AIM_SQR_LENGTH = 1e-10f;

engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
    const float length = glm::length(v);
    return length <= MIN_DIRECTION_LENGTH ? engine::Vec3(0.f) : v / length;
}
}  // namespace

void Ball::Fields(engine::FieldVisitor& f) {
    IStateBehaviour<Ball>::Fields(f);
    f("BallRB", BallRB);
    f("BallCollider", BallCollider);
    f("BallRopeCollider", BallRopeCollider);
    f("Joystick", Joystick);
    f("Joystick2", Joystick2);
    f("m_NonBouncyMaterial", m_NonBouncyMaterial);
    f("Marker", Marker);
    f("BallAim", BallAim);
    f("BonusAim", BonusAim);
    f("BallHook", BallHook);
    f("HookTracker", HookTracker);
    f("RopeControllerTemplate", RopeControllerTemplate);
    f("m_JigglyRopeTemplate", m_JigglyRopeTemplate);
    f("BrokenBallTemplate", BrokenBallTemplate);
    f("m_HookScale", m_HookScale);
    f("DragOnAir", DragOnAir);
    f("DragOnHook", DragOnHook);
    f("RopeLength", RopeLength);
    f("DanglingRopeLength", DanglingRopeLength);
    f("m_SlideDownVelocity", m_SlideDownVelocity);
    f("m_SlideForwardVelocity", m_SlideForwardVelocity);
    f("m_BonusHookSpeedMinMax", m_BonusHookSpeedMinMax);
    f("m_BonusHookDashDistanceMinMax", m_BonusHookDashDistanceMinMax);
}

Vexlo::Tech::StateMap Ball::CreateStates() {
    Vexlo::Tech::StateMap states;
    Vexlo::Tech::AddState<BallIdle>(states);
    Vexlo::Tech::AddState<BallAiming>(states);
    Vexlo::Tech::AddState<BallShoot>(states);
    Vexlo::Tech::AddState<BallReadyToAim>(states);
    Vexlo::Tech::AddState<BallKill>(states);
    Vexlo::Tech::AddState<BallInLaunch>(states);
    Vexlo::Tech::AddState<BallMovingOnFinishLineSpline>(states);
    Vexlo::Tech::AddState<BallSliding>(states);
    Vexlo::Tech::AddState<BallFreezeAim>(states);
    Vexlo::Tech::AddState<BallInBonus>(states);
    Vexlo::Tech::AddState<BallFinish>(states);
    return states;
}

void Ball::OnAwake() {
    m_IsRidingRocket = false;
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_TimeManager = sdk->GetManager<Vexlo::Tech::TimeManager>();
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_SoundManager = sdk->GetManager<Vexlo::Tech::SoundManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
    }
    // Until the A/B test manager decides, the ball plays control style A.
    ApplyControlStyle();
}

void Ball::ApplyControlStyle() {
    if (Joystick) Joystick->gameObject()->SetActive(!IS_ABTEST_CONTROLSTYLE_T1);
    if (Joystick2) Joystick2->gameObject()->SetActive(IS_ABTEST_CONTROLSTYLE_T1);
}

RopeController* Ball::SpawnedRopeController() const { return m_SpawnedRopeController.Get(); }
JigglyRope* Ball::ActiveJigglyRope() const { return m_ActiveJigglyRope.Get(); }

// ---- touches ----------------------------------------------------------------------------------

void Ball::OnFingerDown(bool overUI) {
    if (overUI || !m_CanPlay || !m_HasGameStarted) return;
    m_IsFingerDown = true;
    if (IsInState<BallReadyToAim>() || IsInState<BallSliding>()) {
        ChangeState<BallAiming>();
        if (BallHook) BallHook->EnablePointer();
    }
}

void Ball::OnFingerUp() {
    if (!m_CanPlay || !m_HasGameStarted) return;
    m_IsFingerDown = false;
    m_LastFingerUpTime = static_cast<float>(engine::GameTime().time);
    // Style B: a tap that formed no aim cancels, whatever the state.
    if (IS_ABTEST_CONTROLSTYLE_T1 && BallAim && BallAim->transform()->localScale() == engine::Vec3(0.f)) {
        if (BallHook) BallHook->DisablePointer();
        ChangeState<BallReadyToAim>();
        return;
    }
    if (IsInState<BallAiming>()) ChangeState<BallShoot>();
}

// ---- calls from the level flow ----------------------------------------------------------------

void Ball::MarkReadyForGame() {
    m_CanPlay = true;
    m_HasGameStarted = true;
    if (BallRB) BallRB->SetIsKinematic(false);
    ChangeState<BallReadyToAim>();
}

void Ball::RidingRocket() {
    m_IsRidingRocket = true;
    m_CanPlay = false;
}

void Ball::ForceKill() {
    ChangeState<BallIdle>();
    RemoveOldRope();
    MakeKinematic();
}

// ---- aiming -----------------------------------------------------------------------------------

void Ball::OnAim() {
    const engine::Vec3 p = transform()->position();
    if (BallAim) {
        engine::Transform* aim = BallAim->transform();
        aim->SetLocalScale(engine::Vec3(0.f));
        aim->SetRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
        aim->SetPosition(p);
    }
    if (BallHook) {
        BallHook->DetachHook();
        BallHook->transform()->SetLocalScale(m_HookScale);
    }
    if (BallAim) BallAim->SetActive(true);
    if (BallHook) BallHook->EnablePointer();
    if (Marker) Marker->SetPosition(p);
    LightHaptic();
}

void Ball::MoveMarkerToward(const engine::Vec3& target, float maxStep) {
    const engine::Vec3 from = Marker->position();
    const engine::Vec3 delta = target - from;
    const float distance = glm::length(delta);
    Marker->SetPosition(distance <= maxStep || distance == 0.f ? target : from + delta * (maxStep / distance));
}

void Ball::AimUpdateStyleA(const engine::Vec2& stick, const engine::Vec3& p) {
    // Slingshot: the hook flies away from where the finger drags.
    const float dt = engine::GameTime().fixedDeltaTime;
    BallAim->transform()->SetLocalScale(engine::Vec3(1.f) * glm::length(stick));
    const engine::Vec3 d = NormalizedOrZero(engine::Vec3(0.f, -stick.y, -stick.x));
    MoveMarkerToward(p + MARKER_DISTANCE * d, MARKER_SPEED_STYLE_A * dt);
    const engine::Vec3 m = Marker->position();
    Marker->SetPosition(engine::Vec3(0.f, m.y, m.z));
}

bool Ball::AimUpdateStyleB(const engine::Vec2& stick, const engine::Vec3& p, engine::Quat& rotation) {
    // The hook flies where the finger drags; a centred stick keeps the last direction.
    const float dt = engine::GameTime().fixedDeltaTime;
    if (stick != engine::Vec2(0.f)) m_LastAimDirection = engine::Vec3(0.f, stick.y, stick.x);
    BallAim->transform()->SetLocalScale(engine::Vec3(1.f));
    const engine::Vec3 d = NormalizedOrZero(m_LastAimDirection);
    MoveMarkerToward(p + MARKER_DISTANCE * d, MARKER_SPEED_STYLE_B * dt);
    const engine::Vec3 m = Marker->position();
    const engine::Vec3 v(0.f, m.y - p.y, m.z - p.z);
    if (glm::dot(v, v) < MIN_AIM_SQR_LENGTH) {
        BallAim->transform()->SetLocalScale(engine::Vec3(0.f));
        return false;
    }
    rotation = engine::LookRotation(v);
    return true;
}

void Ball::AimUpdate() {
    if (!BallAim || !Marker) return;
    const engine::Vec3 p = transform()->position();
    engine::Quat rotation(1.f, 0.f, 0.f, 0.f);
    if (IS_ABTEST_CONTROLSTYLE_T1) {
        const engine::Vec2 stick = Joystick2 ? Joystick2->Direction() : engine::Vec2(0.f);
        if (!AimUpdateStyleB(stick, p, rotation)) return;
    } else {
        AimUpdateStyleA(Joystick ? Joystick->Direction() : engine::Vec2(0.f), p);
        const engine::Vec3 m = Marker->position();
        const engine::Vec3 v(0.f, m.y - p.y, m.z - p.z);
        if (glm::dot(v, v) >= MIN_AIM_SQR_LENGTH) rotation = engine::LookRotation(v);
    }
    m_AimRotation = rotation;
    BallAim->transform()->SetRotation(rotation);
    BallAim->transform()->SetPosition(p);
    if (BallHook) BallHook->transform()->SetRotation(rotation);
}

void Ball::PlaceHookAtTracker() {
    if (BallHook && HookTracker) BallHook->transform()->SetPosition(HookTracker->position());
}

void Ball::EndAim() {
    if (BallAim) BallAim->SetActive(false);
}

// ---- the shot ---------------------------------------------------------------------------------

void Ball::Shoot() {
    SetDrag(DragOnAir);
    if (m_SoundManager) m_SoundManager->PlayAudio(Bindings::Sounds::BallShoot, false);
    ShootRoutine(JIGGLY_ROPE_SLACK);
}

void Ball::ShootRoutine(float jigglyRopeLength) {
    LightHaptic();
    if (!BallHook) return;
    const engine::Vec3 p = transform()->position();
    BallHook->transform()->SetPosition(p);
    engine::Transform* source = BallRopeCollider ? BallRopeCollider->transform() : transform();
    engine::Transform* destination = BallHook->transform();
    engine::Transform* parent = transform()->parent();
    const engine::Quat identity(1.f, 0.f, 0.f, 0.f);
    if (RopeControllerTemplate) {
        engine::GameObject* go = engine::Instantiate(*RopeControllerTemplate, p, identity, parent);
        m_SpawnedRopeController = go->GetComponent<RopeController>();
        if (m_SpawnedRopeController) m_SpawnedRopeController->AttachTo(source, destination, true);
    }
    if (m_JigglyRopeTemplate) {
        engine::GameObject* go = engine::Instantiate(*m_JigglyRopeTemplate, p, identity, parent);
        m_ActiveJigglyRope = go->GetComponent<JigglyRope>();
        if (m_ActiveJigglyRope) m_ActiveJigglyRope->AttachTo(source, destination, jigglyRopeLength);
    }
    if (BallRB) BallRB->SetVelocity(engine::Vec3(0.f));
    const engine::Vec3 forward = BallAim ? BallAim->transform()->forward() : engine::Vec3(0.f, 0.f, 1.f);
    BallHook->ShootAt(forward);
    if (RopeController* rope = SpawnedRopeController())
        if (engine::RopeCursor* cursor = rope->RopeCursor()) cursor->ChangeLength(RopeLength);
}

void Ball::CheckStrainAndBreakRope() {
    RopeController* rope = SpawnedRopeController();
    if (!rope || rope->IsRopeBroken || !rope->Rope()) return;
    const engine::Rope& r = *rope->Rope();
    if (r.CalculateLength() / r.restLength() <= MAX_ROPE_STRAIN) return;
    SetDrag(DragOnAir);
    rope->BreakRope();
    engine::Destroy(rope->gameObject(), TORN_ROPE_LIFETIME);
    if (JigglyRope* jiggly = ActiveJigglyRope()) {
        jiggly->BreakRope();
        engine::Destroy(jiggly->gameObject(), TORN_ROPE_LIFETIME);
    }
    if (BallHook) {
        if (engine::Rigidbody* hookBody = BallHook->rb()) hookBody->SetVelocity(engine::Vec3(0.f));
        BallHook->DetachHook();
        BallHook->DisablePointer();
    }
    if (!IsInState<BallInLaunch>()) ChangeState<BallReadyToAim>();
}

// ---- what the hook reports --------------------------------------------------------------------

void Ball::HookHitHookAttachLayer(bool shouldShortenRopeLength) {
    SetDrag(DragOnHook);
    RopeController* rope = SpawnedRopeController();
    JigglyRope* jiggly = ActiveJigglyRope();
    if (shouldShortenRopeLength) {
        if (rope && rope->Rope() && rope->Rope()->restLength() > 1.f) {
            rope->RemoveExtraLength(1.f);
            if (jiggly) jiggly->RemoveExtraLength(1.f);
        }
    } else if (rope) {
        rope->AddExtraLength(DanglingRopeLength);
        if (jiggly) jiggly->AddExtraLength(DanglingRopeLength);
    }
    if (!IsInState<BallAiming>() && !IsInState<BallInLaunch>()) ChangeState<BallReadyToAim>();
}

void Ball::HookHitHookBreakLayer() {
    Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this] {
        if (BallHook) BallHook->DisablePointer();
        if (SpawnedRopeController()) RemoveOldRope();
    }));
    SetDrag(DragOnHook);
    if (!IsInState<BallAiming>() && !IsInState<BallInLaunch>() && !IsInState<BallSliding>())
        ChangeState<BallReadyToAim>();
}

void Ball::RemoveOldRope() {
    RopeController* rope = SpawnedRopeController();
    if (!rope) return;
    engine::Destroy(rope->gameObject());
    if (JigglyRope* jiggly = ActiveJigglyRope()) engine::Destroy(jiggly->gameObject());
}

// ---- body and services ------------------------------------------------------------------------

void Ball::MakeKinematic() {
    if (!BallRB) return;
    BallRB->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    BallRB->SetIsKinematic(true);
}

void Ball::MakeNonKinematic() {
    if (!BallRB) return;
    BallRB->SetIsKinematic(false);
    BallRB->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
}

void Ball::SetDrag(float drag) {
    if (BallRB) BallRB->SetDrag(drag);
}

void Ball::SlowTime() {
    if (m_TimeManager) m_TimeManager->SlowTime(Bindings::TimeConfig::DefaultSlowMo);
}

void Ball::ResetTime() {
    if (m_TimeManager) m_TimeManager->ResetTime();
}

void Ball::LightHaptic() const {
    if (m_HapticManager) m_HapticManager->PlayHaptic(HapticTypes::LightImpact);
}

// ---- coins ------------------------------------------------------------------------------------

void Ball::CoinConsumeInitiate() {
    // The level's coin count lives with the level flow, which reads it from its own manager.
}

void Ball::PlayCoinSound() {
    const float now = static_cast<float>(engine::GameTime().time);
    // A quick stream of coins climbs in pitch without limit; a pause starts it over.
    m_CointSoundPitch = now - m_LastCoinTime < MIN_COIN_SOUND_INTERVAL ? m_CointSoundPitch + 0.05f : 0.5f;
    if (m_SoundManager) m_SoundManager->PlayAudio(Bindings::Sounds::CoinConsume, m_CointSoundPitch, 1.f);
    m_LastCoinTime = now;
}

void Ball::ConsumeCoin() {
    PlayCoinSound();
    LightHaptic();
}

void Ball::CollectCoin() {
    CoinConsumeInitiate();
    PlayCoinSound();
}
