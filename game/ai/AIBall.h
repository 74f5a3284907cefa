#pragma once
// A computer racer. It moves like the player's ball, by firing its hook and swinging on a pulling
// rope, but decides alone when and where to shoot: a blind rhythm of diagonal shots with a pause
// drawn from the level's range, and, where an AI helper on the track says so, a fast shot at an
// obstacle, a hold until the next helper or for a time, or a run of steady shots. It rides
// slides, breaks on the kill layer and stops at the finish. It knows nothing of the player.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/framework/IStateBehaviour.h"
#include "game/track/IBall.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class SplineComputer;
class Template;
struct Collision;
}  // namespace engine

class AIBallHook;
class AIHelper;
class BallRope;
class IObstacle;
class ISlide;
class RopeController;

class AIBall : public Vexlo::Tech::IStateBehaviour<AIBall>, public IBall {
public:

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void Start() override;

    // ---- IBall: a computer ball's coin calls do nothing
    engine::Transform* SelfTransform() override { return transform(); }
    bool IsPlayer() const override { return false; }
    void CoinConsumeInitiate() override {}
    void ConsumeCoin() override {}
    void CollectCoin() override {}

    // ---- the race standings
    // The first blind shot after a random 0.3 to 0.6 s.
    void OnGameStart();
    void SetNameAndFlag(const std::string& ainame, const std::string& flag);
    void OnCrossFinish();
    const std::string& PlayerName() const { return m_AIPlayerName; }
    const std::string& Flag() const { return m_Flag; }

    // ---- the hook's reports
    void HookHitHookAttachLayer(bool isAttachedToObstacle, engine::GameObject* attached);
    void HookHitHookBreakLayer();
    void ReduceLength();
    void OnAttachToConveyorBelt();
    void OnHookAttachTo(AIHelper& helper);

    // ---- helpers on the track
    void AddHelperInWaiting(AIHelper& helper);
    bool CanInteractWithThisHelper(const AIHelper& helper) const;
    // Acts on the pending helper when the ball is near enough to it (entering ReadyToAim).
    void CheckForObstacleAvailabiolity();

    // ---- the shots
    void MoveAheadAtDiagonal();
    void ClimbShoot();
    void AimNShootAtObstacle(IObstacle* obstacle);
    void ShootRoutine();
    void StartStrainCheck();
    void CheckStrainAndBreakRope();

    // ---- what the states do
    double StartSlide();
    // One physics step along the slide; true once its end was reached (the state has changed).
    bool AdvanceOnSlide(double& percent);
    void StopSlide();
    void BreakBall();
    void MakeKinematic();
    void MakeNonKinematic();

    RopeController* PullingRope() const;
    AIBallHook* Hook() const { return BallHook.Get(); }
    const engine::Vec2& WaitAfterShootMinMax() const { return m_WaitAfterShootMinMax; }
    void SetWaitAfterShootMinMax(const engine::Vec2& range) { m_WaitAfterShootMinMax = range; }
    bool IsWaitingTillCollision() const { return m_WaitTillCollision; }
    bool IsWaitingForTime() const { return m_WaitForTime; }
    size_t HelpersInteractedWith() const { return m_HelpersInteractedWith.size(); }
    AIHelper* PendingHelper() const { return m_CurrentActiveObstacleHelper.Get(); }

    // ---- contacts
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // ---- editor-set
    std::vector<engine::Ref<engine::GameObject>> m_RandomMeshes;
    engine::Ref<engine::Rigidbody> BallRB;
    engine::Ref<engine::Collider> BallCollider;
    engine::Ref<engine::Collider> BallRopeCollider;
    engine::Ref<engine::MeshRenderer> BallRenderer;
    engine::Ref<engine::GameObject> m_BallModel;
    engine::Ref<engine::GameObject> BallAim;
    engine::Ref<AIBallHook> BallHook;
    engine::Ref<::BallRope> BallRope;
    engine::AssetRef<engine::Template> RopeControllerTemplate;
    engine::AssetRef<engine::Template> BrokenBallTemplate;
    engine::Vec3 m_HookScale{0.5f, 0.5f, 0.5f};
    float m_MaxRopeStrain = 40.f;  // rope length over rest length at which the rope tears
    float m_StrainCheckInterval = 0.02f;  // seconds between two checks of the rope's strain
    float m_TornRopeLifetime = 0.1f;  // seconds a torn rope still hangs before it goes
    float m_AimAgainDelay = 0.5f;  // seconds after a hold or a break before the ball aims again
    float m_HelperReach = 1.f;  // how near (along z) a pending helper's obstacle must be to be acted on
    float m_GroundRopeCut = 1.4f;  // rope taken back when the ball rolls on the ground (units)
    float m_SlidePace = 0.25f;  // share of a slide covered per second
    float m_SlideHeight = 3.f;  // height of the ball above a slide's spline (units)
    float m_SlideSpinSpeed = 1000.f;  // spin on a slide (degrees per second)
    float m_SlideCooldown = 1.f;  // real seconds after a slide before another is ridden
    float DragOnAir = 3.f;
    float DragOnHook = 0.5f;
    float RopeLength = 1.2f;

protected:
    Vexlo::Tech::StateMap CreateStates() override;

private:
    void OnAim();
    void FireShot(const engine::Vec3& aimEuler, bool fast, bool setDrag);
    void SetDrag(float drag);
    void RemoveRope();
    // Tears the pulling rope, lets it hang a moment, and sends the hook back to rest.
    void TearRope();
    void CanAimAgain(float delay);
    void StopPendingReturn();
    void OnInteractionStart(AIHelper& helper);
    void OnInteractionEnd(AIHelper& helper);
    void ActOnHelper(AIHelper& helper);
    bool TryRideSlide(engine::GameObject& other);
    engine::Routine StartDelay();
    engine::Routine StrainCheck();
    engine::Routine AimAgainAfter(float delay);
    engine::Routine TimedHold(float seconds);
    engine::Routine BeltExit();
    engine::Routine SlideCooldown();

    std::string m_AIPlayerName;
    std::string m_Flag;  // sprite name
    engine::Vec2 m_WaitAfterShootMinMax{0.f, 0.f};

    engine::Ref<RopeController> m_RopeController;
    engine::Ref<engine::Component> m_CurrentSlide;
    engine::Ref<engine::SplineComputer> m_WaterfallSpline;
    bool m_CanRideWaterfall = true;
    std::vector<engine::Ref<AIHelper>> m_HelpersInteractedWith;
    engine::Ref<AIHelper> m_CurrentActiveObstacleHelper;
    engine::Ref<AIHelper> m_SelectedHelper;
    bool m_WaitTillCollision = false;
    bool m_WaitForTime = false;
    bool m_StrainCheckRunning = false;
    uint64_t m_CanAimAgainRoutine = 0;

    friend class AIMoveOnSlide;
};
