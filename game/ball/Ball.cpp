/*
 * Turns finger events into state changes and does the work those states need: forming an aim,
 * firing the hook and handling the ropes. A touch takes a ready or sliding ball to BallAiming, and
 * the release takes it to BallShoot. ShootRoutine then strings a pulling rope and a jiggly rope
 * between ball and hook. A hook report or CheckStrainAndBreakRope normally brings the ball back to
 * BallReadyToAim. BallAim links the steps: AimUpdate writes its rotation and ShootRoutine reads
 * its forward as the shot's direction, so aiming has to come first. Managers and scene references
 * may be missing, and their absence drops only the effect that needs them.
 */
#include "game/ball/Ball.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"
#include "engine/spline/SplineComputer.h"
#include "game/ball/BallHook.h"
#include "game/ball/IBallCheckpoints.h"
#include "game/ball/IBallLevelFlow.h"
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
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Helper.h"
#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"
#include "game/merge/BallDisplayHandler.h"
#include "game/merge/MergeManager.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/sdk/ABTestManager.h"

ENGINE_COMPONENT(Ball)

float Ball::GameNow() {
    return static_cast<float>(engine::GameTime().time);
}

using Vexlo::Tech::Bindings;
using Vexlo::Tech::HapticTypes;

namespace {
// Shorter vectors count as having no direction, which keeps NormalizedOrZero from dividing by zero
// or by a length that is mostly rounding noise.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
// Compared with a squared length, so it stands for a distance of 0.00001, the same limit as above
// without a square root.
constexpr float MIN_AIM_SQR_LENGTH = 1e-10f;
// The scalar part comes first; with the 1 in another place this would be a half turn.
const engine::Quat IDENTITY(1.f, 0.f, 0.f, 0.f);

// For a centred stick the result is zero, so the marker's target becomes the ball's own position
// instead of an undefined point.
engine::Vec3 NormalizedOrZero(const engine::Vec3& v) {
    const float length = glm::length(v);
    return length <= MIN_DIRECTION_LENGTH ? engine::Vec3(0.f) : v / length;
}
}  // namespace

// The visitor gets these strings, not the C++ names, so a renamed member keeps its field name
// unless the string is changed too. Run-time state such as m_CanPlay or the spawned ropes is not
// visited.
void Ball::Fields(engine::FieldVisitor& f) {
    IStateBehaviour<Ball>::Fields(f);
    f("BallRB", BallRB);
    f("BallCollider", BallCollider);
    f("BallRopeCollider", BallRopeCollider);
    f("Joystick", Joystick);
    f("Joystick2", Joystick2);
    f("m_NonBouncyMaterial", m_NonBouncyMaterial);
    f("m_BallDisplayHandler", m_BallDisplayHandler);
    f("m_BallModelTransform", m_BallModelTransform);
    f("m_BallTrail", m_BallTrail);
    f("WaterTrailFX", WaterTrailFX);
    f("MagnetFX", MagnetFX);
    f("Marker", Marker);
    f("BallAim", BallAim);
    f("BonusAim", BonusAim);
    f("BallHook", BallHook);
    f("HookTracker", HookTracker);
    f("RopeControllerTemplate", RopeControllerTemplate);
    f("m_JigglyRopeTemplate", m_JigglyRopeTemplate);
    f("BrokenBallTemplate", BrokenBallTemplate);
    f("m_Tuning", m_Tuning);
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

// ChangeState and IsInState name these types elsewhere in the code, so a new state needs its line
// here as well as its class.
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
    // Without an SDK instance these references stay as they are, and the helpers that use them
    // test before each call, so the ball still plays without sound, haptics or slow motion.
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_TimeManager = sdk->GetManager<Vexlo::Tech::TimeManager>();
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_SoundManager = sdk->GetManager<Vexlo::Tech::SoundManager>();
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_ABTestManager = sdk->GetManager<Vexlo::Tech::ABTestManager>();
    }
    m_HandledSlides.clear();
    if (auto* game = Vexlo::Tech::BaseGameManager::Instance())
        m_MergeManager = game->GetManager<::MergeManager>();
    // The control-style experiment's treatment T1 selects style B; every other treatment, or no
    // A/B test manager at all, plays style A.
    ApplyControlStyle(m_ABTestManager && m_ABTestManager->ABTest2() == Vexlo::Tech::Treatment::T1);
}

void Ball::Start() {
    // Ropes torn a moment ago still hang while the next shot fires: a few pairs at once.
    const auto ready = static_cast<size_t>(Tuning().RopesKeptReady);
    // Both templates get the same count because a shot spawns one rope of each kind.
    if (RopeControllerTemplate) engine::Prewarm(*RopeControllerTemplate, ready);
    if (m_JigglyRopeTemplate) engine::Prewarm(*m_JigglyRopeTemplate, ready);
    m_MainCam = engine::Camera::main();
    // If there is no game manager, m_LevelFlow stays empty and LogCoin falls back on the ball's
    // own count.
    if (auto* game = Vexlo::Tech::BaseGameManager::Instance()) {
        m_Checkpoints = game->GetManagerAs<IBallCheckpoints>();
        m_LevelFlow = game->GetManagerAs<IBallLevelFlow>();
        // The scene registry may have started its managers only after the ball woke.
        if (!m_MergeManager) m_MergeManager = game->GetManager<::MergeManager>();
    }
}

void Ball::OnEnable() {
    auto* input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>();
    if (!input) return;
    // Dropping old subscriptions first keeps a repeated enable from piling up handlers. The
    // lambdas capture this, so the subscriptions must not outlive the ball's active time;
    // OnDisable clears them.
    m_FingerSubscriptions.clear();
    m_FingerSubscriptions.push_back(
        input->Hold(input->OnFingerDown([this](const engine::Finger& f) { OnFingerDown(f); })));
    m_FingerSubscriptions.push_back(
        input->Hold(input->OnFingerUp([this](const engine::Finger& f) { OnFingerUp(f); })));
}

void Ball::OnDisable() {
    m_FingerSubscriptions.clear();
}

// Flag and joysticks have to change together: AimUpdate picks the stick to read by the flag, and a
// mismatch would make it read the hidden one.
void Ball::ApplyControlStyle(bool styleB) {
    IS_ABTEST_CONTROLSTYLE_T1 = styleB;
    if (Joystick) Joystick->gameObject()->SetActive(!styleB);
    if (Joystick2) Joystick2->gameObject()->SetActive(styleB);
}

// TearRopes does not clear the reference, so this can still return a torn rope that is hanging out
// its last moments. That is why CheckStrainAndBreakRope also tests IsRopeBroken.
RopeController* Ball::SpawnedRopeController() const {
    return m_SpawnedRopeController.Get();
}
JigglyRope* Ball::ActiveJigglyRope() const {
    return m_ActiveJigglyRope.Get();
}
engine::SplineComputer* Ball::WaterfallSpline() const {
    return m_WaterfallSpline.Get();
}
engine::SplineComputer* Ball::FinishLineSpline() const {
    return m_FinishLineSpline.Get();
}
engine::Transform* Ball::BallModelTransform() const {
    if (::BallDisplayHandler* display = m_BallDisplayHandler.Get())
        if (engine::Transform* model = display->BallModelTransform()) return model;
    return m_BallModelTransform.Get();
}

// Once the display handler has a model, its answer is final even when it has no trail: the
// template's trail belongs to the model that OnUpdate hides.
engine::GameObject* Ball::BallTrail() const {
    if (::BallDisplayHandler* display = m_BallDisplayHandler.Get();
        display && display->BallModelTransform()) {
        engine::TrailRenderer* trail = display->MergeBallTrail();
        return trail ? trail->gameObject() : nullptr;
    }
    return m_BallTrail.Get();
}

void Ball::OnUpdate() {
    // Once the display handler has dressed the ball, the template's own model steps aside.
    engine::Transform* own = m_BallModelTransform.Get();
    // The activeSelf test limits the switch to the first frame that needs it. While the handler
    // has no model, BallModelTransform() returns own and the template's model stays visible.
    if (own && own->gameObject()->activeSelf() && BallModelTransform() != own)
        own->gameObject()->SetActive(false);
}

// ---- touches ----------------------------------------------------------------------------------

void Ball::OnFingerDown(const engine::Finger& finger) {
    // A touch that began on the interface must not start an aim. The two flags are separate
    // because DisableInput and EnableInput toggle m_CanPlay during a level, while MarkReadyForGame
    // marks the start of play.
    if (finger.startedOverGui || !m_CanPlay || !m_HasGameStarted) return;
    // Recorded before the state is tested, so IsFingerDown() also reports a finger put down during
    // a shot, when no aim may start.
    m_IsFingerDown = true;
    if (IsInState<BallReadyToAim>() || IsInState<BallSliding>()) {
        ChangeState<BallAiming>();
        if (BallHook) BallHook->EnablePointer();
    }
}

void Ball::OnFingerUp(const engine::Finger& /*finger*/) {
    if (!m_CanPlay || !m_HasGameStarted) return;
    m_IsFingerDown = false;
    m_LastFingerUpTime = GameNow();
    // Style B: a tap that formed no aim cancels it. Only an aim is cancelled: the indicator keeps
    // its zero scale after a cancel, and a later tap must not bring a broken, finished or
    // sliding ball back to ready.
    if (IS_ABTEST_CONTROLSTYLE_T1 && IsInState<BallAiming>() && BallAim &&
        BallAim->transform()->localScale() == engine::Vec3(0.f)) {
        if (BallHook) BallHook->DisablePointer();
        ChangeState<BallReadyToAim>();
        return;
    }
    // A release in another state, such as after the ball died in mid-aim, must not fire a hook.
    if (IsInState<BallAiming>()) ChangeState<BallShoot>();
}

// ---- calls from the level flow ----------------------------------------------------------------

void Ball::MarkReadyForGame() {
    m_CanPlay = true;
    m_HasGameStarted = true;
    // The body has to be dynamic before the ball can be shot: ShootRoutine sets its velocity and
    // the rope pulls on it.
    if (BallRB) BallRB->SetIsKinematic(false);
    ChangeState<BallReadyToAim>();
}

// Clearing m_CanPlay makes both finger handlers return early, so touches do nothing until
// EnableInput or MarkReadyForGame sets it again.
void Ball::RidingRocket() {
    m_IsRidingRocket = true;
    m_CanPlay = false;
}

// Ends play through BallIdle, not BallKill. The ropes are destroyed at once instead of being left
// to hang as in TearRopes, and the body is frozen.
void Ball::ForceKill() {
    ChangeState<BallIdle>();
    RemoveOldRope();
    MakeKinematic();
}

void Ball::Kill() {
    ChangeState<BallKill>();
}

void Ball::HardStopFInish() {
    ChangeState<BallFinish>();
    MakeKinematic();
    PlayParticle(Bindings::Particles::Confetti, transform()->position());
    // Triggered last, after the change to BallFinish and the freeze have been requested, so
    // listeners do not meet a ball that is still in play.
    if (m_EventManager) m_EventManager->TriggerEvent(Bindings::Events::OnGameEnd);
}

// ---- aiming -----------------------------------------------------------------------------------

void Ball::OnAim() {
    const engine::Vec3 p = transform()->position();
    if (BallAim) {
        engine::Transform* aim = BallAim->transform();
        // Zero scale does more than hide the indicator: in style B, OnFingerUp reads it as "no aim
        // formed yet" and cancels instead of shooting. AimUpdateStyleB raises it to one when a
        // direction exists.
        aim->SetLocalScale(engine::Vec3(0.f));
        aim->SetRotation(IDENTITY);
        aim->SetPosition(p);
    }
    if (BallHook) {
        // A successful hit returns the ball to ready without detaching, so the ball can hang from
        // its last hook until this point, where the new aim lets go.
        BallHook->DetachHook();
        BallHook->transform()->SetLocalScale(m_HookScale);
    }
    if (BallAim) BallAim->SetActive(true);
    if (BallHook) BallHook->EnablePointer();
    if (Marker) {
        // The marker shows only while an aim is being formed.
        Marker->gameObject()->SetActive(true);
        // Starting on the ball makes the marker travel outward, and the aim has no direction until
        // it has moved.
        Marker->SetPosition(p);
    }
    LightHaptic();
}

// Uses Marker unchecked; AimUpdate has tested it before either style runs.
void Ball::MoveMarkerToward(const engine::Vec3& target, float maxStep) {
    const engine::Vec3 from = Marker->position();
    const engine::Vec3 delta = target - from;
    const float distance = glm::length(delta);
    // Lands exactly on a target within reach, so the marker never overshoots and jitters.
    // Otherwise it covers a fraction of the way: 10 units off with a maxStep of 2 gives a factor
    // of 0.2. The zero test keeps the division out of reach when the marker is already there.
    Marker->SetPosition(distance <= maxStep || distance == 0.f ? target
                                                               : from + delta * (maxStep / distance));
}

bool Ball::AimUpdateStyleA(const engine::Vec2& stick, const engine::Vec3& p, engine::Quat& rotation) {
    // Slingshot: the hook flies away from where the finger drags.
    const float dt = engine::GameTime().fixedDeltaTime;
    // The indicator grows with the drag: a stick pulled halfway shows it at half size, a centred
    // one hides it.
    BallAim->transform()->SetLocalScale(engine::Vec3(1.f) * glm::length(stick));
    // Play lies in the YZ plane, so the stick's x becomes z, and both axes are negated for the
    // slingshot. A stick at (-0.6, 0.8) gives (0, -0.8, 0.6): dragging left and up aims forward
    // and down.
    const engine::Vec3 d = NormalizedOrZero(engine::Vec3(0.f, -stick.y, -stick.x));
    // The aim follows the marker, not the stick, so the marker's speed limits how fast the aim can
    // turn. The step is sized for one call per physics step.
    MoveMarkerToward(p + Tuning().MarkerDistance * d, Tuning().MarkerSpeedStyleA * dt);
    const engine::Vec3 m = Marker->position();
    // The target carries the ball's x, so the marker is put back on the plane x = 0.
    Marker->SetPosition(engine::Vec3(0.f, m.y, m.z));
    const engine::Vec3 v(0.f, m.y - p.y, m.z - p.z);
    // With the marker still on the ball there is no direction to look along, so the aim faces
    // straight ahead. Style A therefore always has a valid aim, and a release always shoots.
    rotation = glm::dot(v, v) < MIN_AIM_SQR_LENGTH ? IDENTITY : engine::LookRotation(v);
    return true;
}

bool Ball::AimUpdateStyleB(const engine::Vec2& stick, const engine::Vec3& p, engine::Quat& rotation) {
    // The hook flies where the finger drags; a centred stick keeps the last direction.
    const float dt = engine::GameTime().fixedDeltaTime;
    // Same axis mapping as style A but not negated: (0.6, 0.8) gives (0, 0.8, 0.6), so the hook
    // goes where the finger points.
    if (stick != engine::Vec2(0.f)) m_LastAimDirection = engine::Vec3(0.f, stick.y, stick.x);
    // Drag length does not matter in this style; any scale but zero tells OnFingerUp that an aim
    // exists.
    BallAim->transform()->SetLocalScale(engine::Vec3(1.f));
    const engine::Vec3 d = NormalizedOrZero(m_LastAimDirection);
    MoveMarkerToward(p + Tuning().MarkerDistance * d, Tuning().MarkerSpeedStyleB * dt);
    const engine::Vec3 m = Marker->position();
    const engine::Vec3 v(0.f, m.y - p.y, m.z - p.z);
    // The marker has not left the ball, so the scale goes back to zero to let a release cancel,
    // and false tells AimUpdate to leave the rotations alone.
    if (glm::dot(v, v) < MIN_AIM_SQR_LENGTH) {
        BallAim->transform()->SetLocalScale(engine::Vec3(0.f));
        return false;
    }
    rotation = engine::LookRotation(v);
    return true;
}

void Ball::AimUpdate() {
    // Covers both style methods, which use BallAim and Marker without checks of their own.
    if (!BallAim || !Marker) return;
    const engine::Vec3 p = transform()->position();
    engine::Quat rotation = IDENTITY;
    const bool aimed =
        IS_ABTEST_CONTROLSTYLE_T1
            ? AimUpdateStyleB(Joystick2 ? Joystick2->direction() : engine::Vec2(0.f), p, rotation)
            : AimUpdateStyleA(Joystick ? Joystick->direction() : engine::Vec2(0.f), p, rotation);
    if (!aimed) return;
    BallAim->transform()->SetRotation(rotation);
    BallAim->transform()->SetPosition(p);
    // Only the hook's rotation is set here; PlaceHookAtTracker supplies its position.
    if (BallHook) BallHook->transform()->SetRotation(rotation);
}

void Ball::PlaceHookAtTracker() {
    if (BallHook && HookTracker) BallHook->transform()->SetPosition(HookTracker->position());
}

// Hiding BallAim leaves its rotation intact, so the shot can still read the direction after the
// aim has ended.
void Ball::EndAim() {
    if (BallAim) BallAim->SetActive(false);
    if (Marker) Marker->gameObject()->SetActive(false);
}

// ---- the shot ---------------------------------------------------------------------------------

void Ball::Shoot() {
    SetDrag(DragOnAir);
    PlaySound(Bindings::Sounds::BallShoot);
    ShootRoutine(Tuning().JigglyRopeSlack);
}

void Ball::ShootRoutine(float jigglyRopeLength) {
    LightHaptic();
    // Without a hook there is nothing for the ropes to end on, so none are spawned.
    if (!BallHook) return;
    const engine::Vec3 p = transform()->position();
    // Body and transform are both moved, so physics and scene agree on the starting point before
    // the ropes are tied to it.
    if (engine::Rigidbody* hookBody = BallHook->rb()) hookBody->SetPosition(p);
    BallHook->transform()->SetPosition(p);
    engine::Transform* source = BallRopeCollider ? BallRopeCollider->transform() : transform();
    engine::Transform* destination = BallHook->transform();
    // The ropes become siblings of the ball, not children, so they do not inherit its rotation or
    // scale as it rolls.
    engine::Transform* parent = transform()->parent();
    if (RopeControllerTemplate) {
        engine::GameObject* go = engine::Instantiate(*RopeControllerTemplate, p, IDENTITY, parent);
        // Replaces the reference to the previous rope. One torn earlier keeps hanging until its
        // own delayed destruction, but the ball no longer acts on it.
        m_SpawnedRopeController = go->GetComponent<RopeController>();
        if (m_SpawnedRopeController) m_SpawnedRopeController->AttachTo(source, destination, true);
    }
    if (m_JigglyRopeTemplate) {
        engine::GameObject* go = engine::Instantiate(*m_JigglyRopeTemplate, p, IDENTITY, parent);
        m_ActiveJigglyRope = go->GetComponent<JigglyRope>();
        if (m_ActiveJigglyRope) m_ActiveJigglyRope->AttachTo(source, destination, jigglyRopeLength);
    }
    // Speed left from a swing or fall is dropped, so each shot starts from rest.
    if (BallRB) BallRB->SetVelocity(engine::Vec3(0.f));
    const engine::Vec3 forward = BallAim ? BallAim->transform()->forward() : engine::Vec3(0.f, 0.f, 1.f);
    BallHook->ShootAt(forward);
    // Done after AttachTo, so RopeLength has the last word on the pulling rope. The jiggly rope
    // already got its own length when it was attached.
    if (RopeController* rope = SpawnedRopeController())
        if (engine::RopeCursor* cursor = rope->RopeCursor()) cursor->ChangeLength(RopeLength);
}

void Ball::CheckStrainAndBreakRope() {
    RopeController* rope = SpawnedRopeController();
    // A torn rope can still be referenced while it hangs; without this test later calls would tear
    // it again and cut the ball's speed each time.
    if (!rope || rope->IsRopeBroken || !rope->Rope()) return;
    const engine::Rope& r = *rope->Rope();
    // Strain is current length over rest length: a rope with rest length 1.2 stretched to 3.0 has
    // a strain of 2.5 and tears if the limit is lower. Strain exactly at the limit still holds.
    if (r.CalculateLength() / r.restLength() <= Tuning().MaxRopeStrain) return;
    SetDrag(DragOnAir);
    // The hook flew to the end of its rope without holding anything: the rope towed the ball
    // after it on the way, and a miss that flung the ball on would let a player hop along in
    // the air by missing. The ball keeps only a little of that speed and drops.
    if (BallRB) BallRB->SetVelocity(BallRB->velocity() * Tuning().MissSpeedKept);
    TearRopes();
    if (!IsInState<BallInLaunch>()) ChangeState<BallReadyToAim>();
}

void Ball::TearRopes() {
    if (RopeController* rope = SpawnedRopeController()) {
        rope->BreakRope();
        engine::Destroy(rope->gameObject(), Tuning().TornRopeLifetime);
    }
    if (JigglyRope* jiggly = ActiveJigglyRope()) {
        jiggly->BreakRope();
        engine::Destroy(jiggly->gameObject(), Tuning().TornRopeLifetime);
    }
    if (BallHook) {
        if (engine::Rigidbody* hookBody = BallHook->rb()) hookBody->SetVelocity(engine::Vec3(0.f));
        // A hook left flying after its rope is gone would test for surfaces next to the ball
        // during the next aim and could latch there, welding itself before the shot.
        BallHook->Stop();
        BallHook->DetachHook();
        BallHook->DisablePointer();
    }
}

// ---- what the hook reports --------------------------------------------------------------------

void Ball::HookHitHookAttachLayer(bool shouldShortenRopeLength) {
    // By default drag falls from 3 to 0.5, so the held ball can swing instead of being braked as
    // in the air.
    SetDrag(DragOnHook);
    RopeController* rope = SpawnedRopeController();
    JigglyRope* jiggly = ActiveJigglyRope();
    if (shouldShortenRopeLength) {
        // Strictly more than 1, because taking 1 away must leave a positive rest length, which the
        // strain check divides by: 1.2 becomes 0.2, while 1.0 stays. The jiggly rope is shortened
        // only along with the pulling rope, so the two stay matched.
        if (rope && rope->Rope() && rope->Rope()->restLength() > 1.f) {
            rope->RemoveExtraLength(1.f);
            if (jiggly) jiggly->RemoveExtraLength(1.f);
        }
    } else if (rope) {
        // Here the ball should dangle, so both ropes are let out by the same amount.
        rope->AddExtraLength(DanglingRopeLength);
        if (jiggly) jiggly->AddExtraLength(DanglingRopeLength);
    }
    // A hit may arrive after the player has begun the next aim, and that aim must not be thrown
    // back to ready.
    if (!IsInState<BallAiming>() && !IsInState<BallInLaunch>()) ChangeState<BallReadyToAim>();
}

void Ball::HookHitHookBreakLayer() {
    // Only the rope of this break goes: a shot fired before the next frame keeps its new rope
    // (removing it left that hook flying with nothing to tear, and the ball stuck in its shot).
    const engine::Ref<RopeController> brokenRope(SpawnedRopeController());
    Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this, brokenRope] {
        if (BallHook) BallHook->DisablePointer();
        if (brokenRope && brokenRope.Get() == SpawnedRopeController()) RemoveOldRope();
    }));
    SetDrag(DragOnHook);
    // Unlike the attach case, a slide is also left alone: the hook breaking off does not end the
    // ride.
    if (!IsInState<BallAiming>() && !IsInState<BallInLaunch>() && !IsInState<BallSliding>())
        ChangeState<BallReadyToAim>();
}

// Destroys both ropes immediately, with no tearing or hanging. The pulling rope stands for the
// pair, so nothing happens without one.
void Ball::RemoveOldRope() {
    RopeController* rope = SpawnedRopeController();
    if (!rope) return;
    engine::Destroy(rope->gameObject());
    if (JigglyRope* jiggly = ActiveJigglyRope()) engine::Destroy(jiggly->gameObject());
}

// ---- body and services ------------------------------------------------------------------------

void Ball::MakeKinematic() {
    if (!BallRB) return;
    // Detection is lowered before the body turns kinematic, and MakeNonKinematic raises it only
    // after the body is dynamic again, so Continuous is never set on a kinematic body by this
    // pair.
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

// Like the sound and particle helpers below, does nothing when its manager was not found, so
// callers need no checks.
void Ball::Haptic(HapticTypes type) const {
    if (m_HapticManager) m_HapticManager->PlayHaptic(type);
}

void Ball::LightHaptic() const {
    Haptic(HapticTypes::LightImpact);
}

void Ball::PlaySound(Bindings::Sounds sound) const {
    if (m_SoundManager) m_SoundManager->PlayAudio(sound, false);
}

void Ball::PlayParticle(Bindings::Particles particle, const engine::Vec3& position) const {
    if (m_ParticleManager) m_ParticleManager->PlayParticle(particle, position);
}

// ---- coins ------------------------------------------------------------------------------------

void Ball::LogCoin(const char* how) {
    ++m_CoinsCounted;
    // Stands in for the level's count when there is no level flow.
    int inLevel = m_CoinsCounted;
    if (IBallLevelFlow* level = m_LevelFlow.Get()) {
        level->SetCoinObtainedInLevel(level->CoinObtainedInLevel() + 1);
        // Read back instead of reusing the ball's own number, since the two can differ: with 3
        // counted here and 7 in the level, the log shows 8 while m_CoinsCounted is 4.
        inLevel = level->CoinObtainedInLevel();
    }
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("coin")
            .Str("object", gameObject()->name)
            .Str("how", how)
            .Int("CoinObtainedInLevel", inLevel)
            .Vec("pos", transform()->position());
}

// Counts the coin as it sets off; ConsumeCoin later adds only sound and haptic, so a flying coin
// is not counted twice.
void Ball::CoinConsumeInitiate() {
    LogCoin("flying");
}

void Ball::PlayCoinPickupSound() {
    // With a window of 1, a step of 0.1 and a base of 0.5, coins at 10.0, 10.4 and 10.8 seconds
    // play at 0.5, 0.6 and 0.7 after a pause, and one at 12.0 is back at 0.5.
    const float now = GameNow();
    // A quick stream of coins climbs in pitch without limit; a pause starts it over.
    m_CointSoundPitch =
        now - m_LastCoinTime < Tuning().CoinPitchWindow ? m_CointSoundPitch + Tuning().CoinPitchStep : Tuning().CoinBasePitch;
    if (m_SoundManager) m_SoundManager->PlayAudio(Bindings::Sounds::CoinConsume, m_CointSoundPitch, 1.f);
    // Stored after the comparison, so the gap runs from the previous coin, not from the first of
    // the stream.
    m_LastCoinTime = now;
}

void Ball::ConsumeCoin() {
    PlayCoinPickupSound();
    LightHaptic();
}

// For a coin taken on the spot: counting and sound happen together, with no flight between them.
void Ball::CollectCoin() {
    LogCoin("collected");
    PlayCoinPickupSound();
}

// Turns false once the ball is ready again, even if it still hangs from the hook it fired.
bool Ball::IsAimingOrShooting() const {
    return IsInState<BallAiming>() || IsInState<BallShoot>();
}
