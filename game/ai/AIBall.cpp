/*
 * Runs a computer ball that travels by shooting a hook on a rope. FireShot resets aim and hook,
 * sets the direction and enters AIBallShoot; ShootRoutine builds the rope and launches the hook.
 * Reports from the hook, helpers on the track, slides and kill-layer contacts then move the ball
 * between its states. m_RopeController holds the rope now being pulled, while m_WaitTillCollision
 * and m_WaitForTime, set when a helper starts an interaction, decide what the hook's next
 * attachment leads to.
 */
#include "game/ai/AIBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"
#include "engine/spline/SplineComputer.h"
#include "game/ai/AIBallHook.h"
#include "game/ai/AIHelper.h"
#include "game/ai/states/AIBallAiming.h"
#include "game/ai/states/AIBallFinish.h"
#include "game/ai/states/AIBallIdle.h"
#include "game/ai/states/AIBallKill.h"
#include "game/ai/states/AIBallReadyToAim.h"
#include "game/ai/states/AIBallShoot.h"
#include "game/ai/states/AIContinuousMovement.h"
#include "game/ai/states/AIInteractionWait.h"
#include "game/ai/states/AIMoveOnSlide.h"
#include "game/ball/BallRope.h"
#include "game/ball/RopeController.h"
#include "game/framework/Helper.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/IGrabResource.h"
#include "game/track/IObstacle.h"
#include "game/track/ISlide.h"

ENGINE_COMPONENT(AIBall)

using Vexlo::Tech::PhysicsLayer;

namespace {
const engine::Quat AI_IDENTITY(1.f, 0.f, 0.f, 0.f);
const engine::Vec3 AIM_RESET_EULER(25.f, 0.f, 0.f);
// Turning +z by -50 degrees about x gives about (0, 0.77, 0.64), up and ahead; the -70 of the
// climb gives the steeper (0, 0.94, 0.34).
const engine::Vec3 DIAGONAL_EULER(-50.f, 0.f, 0.f);
const engine::Vec3 CLIMB_EULER(-70.f, 0.f, 0.f);
constexpr float MIN_AIM_LENGTH = 0.00001f;
}  // namespace

void AIBall::Fields(engine::FieldVisitor& f) {
    IStateBehaviour<AIBall>::Fields(f);
    f("m_RandomMeshes", m_RandomMeshes);
    f("BallRB", BallRB);
    f("BallCollider", BallCollider);
    f("BallRopeCollider", BallRopeCollider);
    f("BallRenderer", BallRenderer);
    f("m_BallModel", m_BallModel);
    f("BallAim", BallAim);
    f("BallHook", BallHook);
    f("BallRope", BallRope);
    f("RopeControllerTemplate", RopeControllerTemplate);
    f("BrokenBallTemplate", BrokenBallTemplate);
    f("m_WaitAfterShootMinMax", m_WaitAfterShootMinMax);
    f("m_HookScale", m_HookScale);
    f("m_MaxRopeStrain", m_MaxRopeStrain, 1.f, 200.f);
    f("m_StrainCheckInterval", m_StrainCheckInterval, 0.001f, 1.f);
    f("m_TornRopeLifetime", m_TornRopeLifetime, 0.f, 10.f);
    f("m_AimAgainDelay", m_AimAgainDelay, 0.f, 10.f);
    f("m_HelperReach", m_HelperReach, 0.f, 100.f);
    f("m_GroundRopeCut", m_GroundRopeCut, 0.f, 100.f);
    f("m_SlidePace", m_SlidePace, 0.01f, 10.f);
    f("m_SlideHeight", m_SlideHeight, 0.f, 20.f);
    f("m_SlideSpinSpeed", m_SlideSpinSpeed, 0.f, 100000.f);
    f("m_SlideCooldown", m_SlideCooldown, 0.f, 10.f);
    f("DragOnAir", DragOnAir);
    f("DragOnHook", DragOnHook);
    f("RopeLength", RopeLength);
    f("m_AIPlayerName", m_AIPlayerName);
    f("m_Flag", m_Flag);
}

Vexlo::Tech::StateMap AIBall::CreateStates() {
    // Registers the states that the methods here enter or test for; AIBallAiming is in the map
    // too, though no method here changes to it.
    Vexlo::Tech::StateMap states;
    Vexlo::Tech::AddState<AIBallIdle>(states);
    Vexlo::Tech::AddState<AIBallAiming>(states);
    Vexlo::Tech::AddState<AIBallShoot>(states);
    Vexlo::Tech::AddState<AIBallReadyToAim>(states);
    Vexlo::Tech::AddState<AIBallKill>(states);
    Vexlo::Tech::AddState<AIBallFinish>(states);
    Vexlo::Tech::AddState<AIInteractionWait>(states);
    Vexlo::Tech::AddState<AIContinuousMovement>(states);
    Vexlo::Tech::AddState<AIMoveOnSlide>(states);
    return states;
}

void AIBall::OnEnable() {
    if (m_RandomMeshes.empty()) return;
    // The result indexes the list below, so this relies on Range leaving out its upper bound: with
    // 3 meshes it must give 0, 1 or 2.
    const int chosen = engine::Runtime::Get().random().Range(0, static_cast<int>(m_RandomMeshes.size()));
    for (int i = 0; i < static_cast<int>(m_RandomMeshes.size()); ++i)
        if (engine::GameObject* mesh = m_RandomMeshes[i].Get()) mesh->SetActive(i == chosen);
    // BreakBall hides the ball through BallRenderer, so it has to follow the mesh that was just
    // shown.
    if (engine::GameObject* mesh = m_RandomMeshes[chosen].Get())
        BallRenderer = mesh->GetComponent<engine::MeshRenderer>();
}

void AIBall::Start() {
    ChangeState<AIBallIdle>();
    if (BallHook) BallHook->transform()->SetPosition(transform()->position());
}

// ---- the race -------------------------------------------------------------------------------

void AIBall::OnGameStart() {
    // Computer balls hang at their start like the player's ball until the race begins.
    MakeNonKinematic();
    StartCoroutine(StartDelay());
}

engine::Routine AIBall::StartDelay() {
    // Each ball draws its own wait, which spreads out the first shots of balls started together.
    co_await engine::WaitForSeconds{engine::Runtime::Get().random().Range(0.3f, 0.6f)};
    MoveAheadAtDiagonal();
}

void AIBall::SetNameAndFlag(const std::string& ainame, const std::string& flag) {
    m_AIPlayerName = ainame;
    m_Flag = flag;
}

void AIBall::OnCrossFinish() {
    // A second crossing returns here, so the hook and rope are put away once.
    if (IsInState<AIBallFinish>()) return;
    ChangeState<AIBallFinish>();
    if (AIBallHook* hook = BallHook.Get()) {
        hook->Stop();
        hook->DetachHook();
        hook->DisablePointer();
        hook->gameObject()->SetActive(false);
    }
    if (PullingRope())
        Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this] {
            // Checked again because this runs a frame later, when the rope object may be gone.
            if (BallRope) BallRope->DetachHook();
            RemoveRope();
        }));
}

// ---- the shots ------------------------------------------------------------------------------

void AIBall::OnAim() {
    // Clears away the last shot before a new one: the rope goes first, then the hook is let go,
    // and aim and hook come back to the ball's position.
    RemoveRope();
    if (BallRope) BallRope->DetachHook();
    const engine::Vec3 p = transform()->position();
    if (BallAim) {
        engine::Transform* aim = BallAim->transform();
        aim->SetLocalScale(engine::Vec3(0.f));
        aim->SetRotation(AI_IDENTITY);
        aim->SetPosition(p);
    }
    if (BallHook) {
        BallHook->DetachHook();
        BallHook->transform()->SetLocalScale(m_HookScale);
    }
    if (BallAim) {
        BallAim->SetActive(true);
        // A default pitch that replaces the identity rotation from above; FireShot overwrites it
        // with its own angles as soon as this method returns.
        BallAim->transform()->SetLocalEulerAngles(AIM_RESET_EULER);
    }
    if (BallHook) BallHook->transform()->SetPosition(p);
}

// The common path of the diagonal, climb and obstacle shots. OnAim must come first because it
// resets the aim's angles, and the state change comes last so that AIBallShoot begins with
// direction and speed already set.
void AIBall::FireShot(const engine::Vec3& aimEuler, bool fast, bool setDrag) {
    OnAim();
    if (BallAim) BallAim->transform()->SetLocalEulerAngles(aimEuler);
    if (BallHook) {
        // The aim's angles are local to its parent, so the hook copies the resulting rotation
        // rather than aimEuler.
        if (BallAim) BallHook->transform()->SetRotation(BallAim->transform()->rotation());
        BallHook->transform()->SetPosition(transform()->position());
        if (fast)
            BallHook->SetSpeed_Fast();
        else
            BallHook->SetSpeed_Normal();
    }
    // Obstacle shots pass false and keep the present drag until ShootRoutine sets DragOnAir
    // itself.
    if (setDrag) SetDrag(DragOnAir);
    ChangeState<AIBallShoot>();
}

void AIBall::MoveAheadAtDiagonal() {
    FireShot(DIAGONAL_EULER, false, true);
}

void AIBall::ClimbShoot() {
    FireShot(CLIMB_EULER, false, true);
}

void AIBall::AimNShootAtObstacle(IObstacle* obstacle) {
    engine::Vec3 direction(0.f);
    if (engine::Transform* point = obstacle ? obstacle->GetAIInteractionPoint() : nullptr) {
        const engine::Vec3 d = point->position() - transform()->position();
        const float length = glm::length(d);
        // With no obstacle, no interaction point or a ball already on the point, direction stays
        // zero; the length test also keeps the division away from zero.
        if (length > MIN_AIM_LENGTH) direction = d / length;
    }
    // The race plane: the aim keeps only height and progress.
    const engine::Vec3 planar(0.f, direction.y, direction.z);
    // For a point 2 to the side, 3 up and 4 ahead, planar is about (0, 0.56, 0.74). A point
    // straight to the side leaves it zero, which gives no direction to look along, hence the
    // identity.
    const engine::Quat look = glm::dot(planar, planar) > 0.f ? engine::LookRotation(planar) : AI_IDENTITY;
    FireShot(engine::QuatToEuler(look), true, false);
}

// Launches the shot that FireShot has aimed. The old rope is removed even when there is no hook to
// shoot.
void AIBall::ShootRoutine() {
    SetDrag(DragOnAir);
    RemoveRope();
    if (!BallHook) return;
    const engine::Vec3 p = transform()->position();
    // Body and transform are both moved, so that neither the physics position nor the transform
    // starts the flight from the old place.
    if (engine::Rigidbody* hookBody = BallHook->rb()) hookBody->SetPosition(p);
    BallHook->transform()->SetPosition(p);
    // The rope is tied between the ball and the hook, so the hook has to be at p before this.
    // Without a template the hook flies with no rope.
    if (RopeControllerTemplate) {
        engine::GameObject* go =
            engine::Instantiate(*RopeControllerTemplate, p, AI_IDENTITY, transform()->parent());
        m_RopeController = go->GetComponent<RopeController>();
        engine::Transform* source = BallRopeCollider ? BallRopeCollider->transform() : transform();
        if (m_RopeController) m_RopeController->AttachTo(source, BallHook->transform(), false);
    }
    // Drops the speed left from the last swing, so the shot starts with the ball at rest.
    if (BallRB) BallRB->SetVelocity(engine::Vec3(0.f));
    BallHook->EnablePointer();
    BallHook->ShootAt(BallAim ? BallAim->transform()->forward() : engine::Vec3(0.f, 0.f, 1.f));
    // Finds no rope when none was built above, since RemoveRope has already cleared the previous
    // one.
    if (RopeController* rope = PullingRope())
        if (engine::RopeCursor* cursor = rope->RopeCursor()) cursor->ChangeLength(RopeLength);
}

void AIBall::StartStrainCheck() {
    // Keeps a single loop running however often this is called. BreakBall clears the flag after
    // stopping the coroutines, so a later call can start the loop again.
    if (m_StrainCheckRunning) return;
    m_StrainCheckRunning = true;
    StartCoroutine(StrainCheck());
}

engine::Routine AIBall::StrainCheck() {
    // Has no exit of its own and runs until the coroutine is stopped, as BreakBall does. The
    // interval is read anew for each wait.
    for (;;) {
        co_await engine::WaitForSeconds{m_StrainCheckInterval};
        CheckStrainAndBreakRope();
    }
}

void AIBall::CheckStrainAndBreakRope() {
    RopeController* rope = PullingRope();
    if (!rope || rope->IsRopeBroken || !rope->Rope()) return;
    const engine::Rope& r = *rope->Rope();
    // Strain is the present length over the rest length: a rope of rest length 4 stretched to 10
    // has strain 2.5, and it tears only above m_MaxRopeStrain.
    if (r.CalculateLength() / r.restLength() <= m_MaxRopeStrain) return;
    SetDrag(DragOnAir);
    TearRope();
    ChangeState<AIBallReadyToAim>();
}

void AIBall::TearRope() {
    if (RopeController* rope = PullingRope()) {
        rope->BreakRope();
        engine::Destroy(rope->gameObject(), m_TornRopeLifetime);
        // Cleared now although the torn rope stays for m_TornRopeLifetime: PullingRope must report
        // no rope, and a RemoveRope from the next shot must not destroy the torn one early.
        m_RopeController = nullptr;
    }
    if (AIBallHook* hook = BallHook.Get()) {
        if (engine::Rigidbody* hookBody = hook->rb()) hookBody->SetVelocity(engine::Vec3(0.f));
        // A hook left flying without its rope could latch next to the ball later on.
        hook->Stop();
        hook->DetachHook();
        hook->DisablePointer();
    }
}

void AIBall::RemoveRope() {
    // Does nothing when there is no rope, so callers need not check first.
    if (RopeController* rope = PullingRope()) engine::Destroy(rope->gameObject());
    m_RopeController = nullptr;
}

RopeController* AIBall::PullingRope() const {
    return m_RopeController.Get();
}

// ---- what the hook reports --------------------------------------------------------------------

void AIBall::HookHitHookAttachLayer(bool /*isAttachedToObstacle*/, engine::GameObject* /*attached*/) {
    SetDrag(DragOnHook);
    // The return to aiming is only scheduled here. OnInteractionStart can still cancel it within
    // the delay, and so can OnAttachToConveyorBelt while m_WaitTillCollision is set.
    CanAimAgain(m_AimAgainDelay);
}

void AIBall::HookHitHookBreakLayer() {
    // The rope is removed a frame later, so whoever reports this hit can finish with the rope
    // still in place.
    Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this] {
        if (BallRope) BallRope->DetachHook();
        if (BallHook) BallHook->DisablePointer();
        RemoveRope();
    }));
    if (BallRB) SetDrag(DragOnHook);
    CanAimAgain(m_AimAgainDelay);
}

void AIBall::CanAimAgain(float delay) {
    // One return is pending at a time, and a new report restarts the wait: with a delay of 0.5 and
    // reports at 0 and 0.3 seconds the ball aims again at 0.8.
    StopPendingReturn();
    m_CanAimAgainRoutine = StartCoroutine(AimAgainAfter(delay));
}

engine::Routine AIBall::AimAgainAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Zero means that no return is pending. Cleared before the state change, so that a
    // StopPendingReturn reached from there does not try to stop the very routine that is running.
    m_CanAimAgainRoutine = 0;
    // A finished ball stays finished and a sliding one rides on: only death or the slide's end
    // take them out of those states.
    if (IsInState<AIBallKill>() || IsInState<AIBallFinish>() || IsInState<AIMoveOnSlide>()) co_return;
    ChangeState<AIBallReadyToAim>();
}

void AIBall::StopPendingReturn() {
    if (m_CanAimAgainRoutine) StopCoroutine(m_CanAimAgainRoutine);
    m_CanAimAgainRoutine = 0;
}

void AIBall::ReduceLength() {
    RopeController* rope = PullingRope();
    // A rope whose rest length is already 1 or less is not cut further.
    if (rope && rope->Rope() && rope->Rope()->restLength() > 1.f) rope->RemoveExtraLength(m_GroundRopeCut);
}

void AIBall::OnAttachToConveyorBelt() {
    if (m_WaitTillCollision) {
        // AimAgainAfter does not spare AIInteractionWait, so a return left pending would pull the
        // ball out of its wait on the belt.
        StopPendingReturn();
        ChangeState<AIInteractionWait>();
    }
    ReduceLength();
}

void AIBall::OnHookAttachTo(AIHelper& helper) {
    helper.OnAIInteract();
    // The collision wait is tested first and wins if both flags are set. With neither, the ball
    // may aim again at once.
    if (m_WaitTillCollision) {
        ChangeState<AIInteractionWait>();
    } else if (m_WaitForTime) {
        // The helper that asked for the hold sets its length, even if the hook caught on another
        // one.
        AIHelper* selected = m_SelectedHelper ? m_SelectedHelper.Get() : &helper;
        StartCoroutine(TimedHold(selected->WaitTimeForBall));
    } else {
        ChangeState<AIBallReadyToAim>();
    }
}

engine::Routine AIBall::TimedHold(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The ball may have died or finished during the hold, and must then not be sent back to
    // aiming.
    if (IsInState<AIBallKill>() || IsInState<AIBallFinish>()) co_return;
    // Cleared before the shot below, so that the next attachment does not start another hold.
    m_WaitForTime = false;
    m_SelectedHelper = nullptr;
    ChangeState<AIBallReadyToAim>();
    MoveAheadAtDiagonal();
}

// ---- helpers on the track -----------------------------------------------------------------------

bool AIBall::CanInteractWithThisHelper(const AIHelper& helper) const {
    // Helpers are recorded by OnInteractionStart and OnInteractionEnd; until then this returns
    // true, also for an empty list.
    return std::none_of(m_HelpersInteractedWith.begin(), m_HelpersInteractedWith.end(),
                        [&](const engine::Ref<AIHelper>& h) { return h.Get() == &helper; });
}

void AIBall::AddHelperInWaiting(AIHelper& helper) {
    // Kept for CheckForObstacleAvailabiolity unless the ball is already waiting, in which case it
    // acts at once. There is one slot, so a newer helper replaces the older.
    m_CurrentActiveObstacleHelper = &helper;
    if (!IsInState<AIInteractionWait>()) return;
    m_CurrentActiveObstacleHelper = nullptr;
    ActOnHelper(helper);
}

void AIBall::ActOnHelper(AIHelper& helper) {
    if (helper.ThisHelperType == AIHelper::AIHelperType::EXIT)
        OnInteractionEnd(helper);
    else
        OnInteractionStart(helper);
}

void AIBall::CheckForObstacleAvailabiolity() {
    AIHelper* helper = m_CurrentActiveObstacleHelper.Get();
    // A helper already used stays in the slot but is passed over.
    if (!helper || !CanInteractWithThisHelper(*helper)) return;
    engine::Vec3 reference = helper->transform()->position();
    if (IObstacle* obstacle = helper->Obstacle()) {
        // Tested only for helpers that have an obstacle: an inactive one is forgotten. Otherwise
        // the obstacle's position, not the helper's, decides the reach.
        if (!helper->gameObject()->activeInHierarchy()) {
            m_CurrentActiveObstacleHelper = nullptr;
            return;
        }
        reference = obstacle->transform()->position();
    }
    // The helper gets one distance check and is dropped even when out of reach. Only z counts:
    // with a reach of 5, a ball at z = 10 acts on references from 5 to 15.
    m_CurrentActiveObstacleHelper = nullptr;
    if (std::abs(transform()->position().z - reference.z) <= m_HelperReach) ActOnHelper(*helper);
}

void AIBall::OnInteractionStart(AIHelper& helper) {
    // The test keeps a helper from entering the list twice.
    if (CanInteractWithThisHelper(helper)) m_HelpersInteractedWith.emplace_back(&helper);
    StopPendingReturn();
    ChangeState<AIBallReadyToAim>();
    switch (helper.ThisAIInteractionType) {
        case AIInteractionType::BasicAim:
            AimNShootAtObstacle(helper.Obstacle());
            break;
        case AIInteractionType::WaitTillNextCollision:
            AimNShootAtObstacle(helper.Obstacle());
            // While this is set, attaching to a helper or to the belt keeps the ball in
            // AIInteractionWait; BeltExit clears it.
            m_WaitTillCollision = true;
            StopPendingReturn();
            // Replaces the AIBallShoot state that the shot has just entered.
            ChangeState<AIInteractionWait>();
            break;
        case AIInteractionType::WaitForSeconds:
            AimNShootAtObstacle(helper.Obstacle());
            // Takes effect when the hook attaches: OnHookAttachTo then starts TimedHold with the
            // wait time of the helper stored here.
            m_WaitForTime = true;
            m_SelectedHelper = &helper;
            break;
        case AIInteractionType::ContinuousMovement:
            ChangeState<AIContinuousMovement>();
            break;
    }
}

void AIBall::OnInteractionEnd(AIHelper& helper) {
    if (CanInteractWithThisHelper(helper)) m_HelpersInteractedWith.emplace_back(&helper);
    // The other two kinds have nothing to end here: BasicAim is a single shot, and WaitForSeconds
    // is ended by TimedHold.
    if (helper.ThisAIInteractionType == AIInteractionType::ContinuousMovement) {
        ChangeState<AIBallReadyToAim>();
        ClimbShoot();
    } else if (helper.ThisAIInteractionType == AIInteractionType::WaitTillNextCollision) {
        StartCoroutine(BeltExit());
    }
}

engine::Routine AIBall::BeltExit() {
    co_await engine::WaitForSeconds{engine::Runtime::Get().random().Range(0.1f, 0.3f)};
    // Has to be cleared before the shot, or its attachment would send the ball back into the wait.
    m_WaitTillCollision = false;
    ChangeState<AIBallReadyToAim>();
    MoveAheadAtDiagonal();
    co_await engine::WaitForSeconds{0.25f};
    if (BallHook) BallHook->EnableCollision();
}

// ---- contacts -----------------------------------------------------------------------------------

void AIBall::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other) return;
    const int layer = other->layer();
    // Cleared when a ride starts and set again m_SlideCooldown after a completed one, so the slide
    // just left cannot catch the ball straight away.
    if (layer == PhysicsLayer::SLIDE && m_CanRideWaterfall && !IsInState<AIBallKill>()) TryRideSlide(*other);
    if (layer == PhysicsLayer::BALL_KILL_LAYER) ChangeState<AIBallKill>();
}

void AIBall::OnTriggerEnter(engine::Collider& other) {
    // BreakBall turns the ball's collider into a trigger, so contacts can still arrive after
    // death; they must not hit obstacles or grab resources.
    if (IsInState<AIBallKill>()) return;
    engine::GameObject* go = other.gameObject();
    const int layer = go->layer();
    if (layer == PhysicsLayer::INTERACTABLE) {
        if (auto* obstacle = go->GetComponent<IObstacle>()) obstacle->OnAIBallHit(*this);
    } else if (layer == PhysicsLayer::GRAB_RESOURCE) {
        if (auto* resource = go->GetComponent<IGrabResource>()) resource->Grab(*this);
    }
}

bool AIBall::TryRideSlide(engine::GameObject& other) {
    ISlide* slide = other.GetComponent<ISlide>();
    if (!slide || !slide->GetSlideSpline()) return false;
    m_CanRideWaterfall = false;
    // Stored as a Component, so StartSlide and StopSlide have to cast it back to ISlide.
    m_CurrentSlide = dynamic_cast<engine::Component*>(slide);
    if (PullingRope()) TearRope();
    // Stored before the state change because StartSlide, which begins the ride, projects the ball
    // onto this spline.
    m_WaterfallSpline = slide->GetSlideSpline();
    ChangeState<AIMoveOnSlide>();
    return true;
}

// ---- riding a slide -----------------------------------------------------------------------------

double AIBall::StartSlide() {
    // The ride begins at the point of the spline that the ball projects to, not at its top. With
    // no spline it stays 0, and AdvanceOnSlide ends the ride on its first step.
    double percent = 0.0;
    if (engine::SplineComputer* spline = m_WaterfallSpline.Get())
        percent = spline->Project(transform()->position());
    MakeKinematic();
    if (auto* slide = dynamic_cast<ISlide*>(m_CurrentSlide.Get())) slide->StartedSliding();
    return percent;
}

// Moves the ride on by one physics step and returns true once it is over. The caller keeps percent
// between calls, starting from the value StartSlide returned.
bool AIBall::AdvanceOnSlide(double& percent) {
    engine::SplineComputer* spline = m_WaterfallSpline.Get();
    if (!spline || !BallRB) {
        MakeNonKinematic();
        MoveAheadAtDiagonal();
        return true;
    }
    const float dt = engine::GameTime().fixedDeltaTime;
    // The pace is a share of the spline per second: 0.5 with a step of 0.02 adds 0.01, so a full
    // ride takes 2 seconds whatever the slide's length. The cap keeps the last step from running
    // past the end.
    percent = std::min(1.0, percent + static_cast<double>(m_SlidePace) * dt);
    const engine::SplineSample sample = spline->Evaluate(percent);
    const engine::Vec3 point = sample.position + m_SlideHeight * sample.up;
    // Degrees per second times the step: 360 at 0.02 turns the ball by 7.2 degrees about its own
    // right axis.
    const engine::Quat spin = glm::angleAxis(glm::radians(m_SlideSpinSpeed * dt), transform()->right());
    BallRB->MovePosition(point);
    // Normalized each step, as rounding errors would otherwise build up over the ride.
    BallRB->MoveRotation(glm::normalize(spin * BallRB->rotation()));
    if (percent < 1.0) return false;
    m_CanRideWaterfall = false;
    StartCoroutine(SlideCooldown());
    // Comes before the shot because a kinematic body does not react to forces, so a rope could not
    // pull it.
    MakeNonKinematic();
    MoveAheadAtDiagonal();
    return true;
}

engine::Routine AIBall::SlideCooldown() {
    // Counts real seconds, so the cooldown runs on while game time is slowed or paused.
    co_await engine::WaitForSecondsRealtime{m_SlideCooldown};
    m_CanRideWaterfall = true;
}

void AIBall::StopSlide() {
    MakeNonKinematic();
    if (auto* slide = dynamic_cast<ISlide*>(m_CurrentSlide.Get())) slide->StoppedSliding();
    // Cleared so that a second call does not report the end of the same ride again.
    m_CurrentSlide = nullptr;
}

// ---- death --------------------------------------------------------------------------------------

void AIBall::BreakBall() {
    StopAllCoroutines();
    // A stopped coroutine does not reach its own clean-up, so its markers are reset by hand. A
    // flag left set would make StartStrainCheck return without starting a loop.
    m_StrainCheckRunning = false;
    m_CanAimAgainRoutine = 0;
    Vexlo::Tech::Helper::ExecuteNextFrame(Vexlo::Tech::Callback<>(this, [this] { RemoveRope(); }));
    if (m_BallModel) m_BallModel->SetActive(false);
    if (BallRope) BallRope->DetachHook();
    if (BallHook) BallHook->DisablePointer();
    if (BallRenderer) BallRenderer->SetEnabled(false);
    // As a trigger the dead ball no longer blocks other bodies, among them the pieces created in
    // its place.
    if (BallCollider) BallCollider->SetIsTrigger(true);
    MakeKinematic();
    if (BrokenBallTemplate) {
        engine::GameObject* pieces = engine::Instantiate(*BrokenBallTemplate, transform()->position(),
                                                         AI_IDENTITY, transform()->parent());
        // The pieces are made dynamic so that physics can scatter them.
        for (engine::Rigidbody* body : pieces->GetComponentsInChildren<engine::Rigidbody>(true))
            body->SetIsKinematic(false);
    }
    StopAllCoroutines();
}

// ---- body ---------------------------------------------------------------------------------------

void AIBall::MakeKinematic() {
    if (!BallRB) return;
    // Switched down while the body is still dynamic, as continuous detection is of use to moving
    // dynamic bodies; MakeNonKinematic undoes the two steps in reverse order.
    BallRB->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    BallRB->SetIsKinematic(true);
}

void AIBall::MakeNonKinematic() {
    if (!BallRB) return;
    BallRB->SetIsKinematic(false);
    // Continuous detection keeps a fast ball from passing through thin colliders between two
    // physics steps.
    BallRB->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
}

void AIBall::SetDrag(float drag) {
    if (BallRB) BallRB->SetDrag(drag);
}
