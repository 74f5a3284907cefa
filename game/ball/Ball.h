#pragma once
// The player's ball: a physics body that aims with an on-screen stick while time slows, fires its
// hook on release and hangs from the pulling rope that follows. Eleven states drive it; whoever
// sees a trigger (touches, the hook, contacts, track pieces) makes the change. Touch, aim and
// shot live in Ball.cpp; contacts, slides, death and respawn in BallContacts.cpp.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "engine/input/InputSystem.h"
#include "game/ball/BallTuning.h"
#include "game/framework/Bindings.h"
#include "game/framework/IStateBehaviour.h"
#include "game/presentation/HapticTypes.h"
#include "game/track/IBall.h"
#include "game/track/IBonusBall.h"

namespace engine {
class Camera;
class Collider;
class FloatingJoystick;
class GameObject;
class ParticleSystem;
class PhysicsMaterial;
class Rigidbody;
class SplineComputer;
class Template;
class Transform;
struct Collision;
struct Finger;
}  // namespace engine
namespace Vexlo::Tech {
class ABTestManager;
class EventManager;
class HapticManager;
class ParticleManager;
class SoundManager;
class TimeManager;
}  // namespace Vexlo::Tech

class BallDisplayHandler;
class BonusPlatform;
class Fluid;
class BallHook;
class MergeManager;
class IBallCheckpoints;
class IBallLevelFlow;
class IObstacle;
class ISlide;
class JigglyRope;
class RopeController;

class Ball : public Vexlo::Tech::IStateBehaviour<Ball>, public IBall, public IBonusBall {
public:
    static constexpr const char* BALL_ID = "Player_Ball";

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // ---- IBall
    engine::Transform* SelfTransform() override { return transform(); }
    bool IsPlayer() const override { return true; }
    void CoinConsumeInitiate() override;
    void ConsumeCoin() override;
    void CollectCoin() override;
    bool IsAimingOrShooting() const override;

    // ---- touches (the input system's global finger events)
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    // ---- calls from the level flow and the track
    void MarkReadyForGame();
    void DisableInput() { m_CanPlay = false; }
    void EnableInput() { m_CanPlay = true; }
    void RidingRocket() override;
    void ForceKill();
    // A bomb: the ball dies.
    void Kill() override;
    engine::Rigidbody* Body() override { return BallRB.Get(); }
    void HookHitHookAttachLayer(bool shouldShortenRopeLength);
    void HookHitHookBreakLayer() override;
    // The ball took a treasure chest: a sound, a burst at the chest and a light tap.
    void ConsumeTreasureChest(IObstacle& chest) override;
    // Sets IS_ABTEST_CONTROLSTYLE_T1 and shows the joystick of that style only.
    void ApplyControlStyle(bool styleB);
    void StartFromCheckpoint();
    void OnCheckpointEntryUpdated();
    // The respawn's show: the model flies from lifeIcon (a UI element; none: it grows back in
    // place) into the ball, which then becomes ready to aim.
    void MoveFromCheckpointUI(engine::Transform* lifeIcon);
    // A copy of the model flies to lifeIcon; onArrived runs when it gets there (then it goes).
    void MoveToCheckpointUI(engine::Transform* lifeIcon, std::function<void()> onArrived);
    // The level ends here without a bonus run.
    void HardStopFInish() override;

    // ---- the race finish and the bonus run (BallBonus.cpp)
    // Stops play at the race's finish line; the ball rolls on to the bonus or the hard stop.
    void CrossedFinishLine(int position);
    void StartBonus(const engine::Vec3& tweenPos) override;
    void FreezeAndAim() override;
    void ResetBallVelocityInBonus() override;
    void OnHitTargetBonus() override;
    void StartFinishSequence(BonusPlatform& platform);
    // Pays a platform's multiplier: up to ten coins fly from `position`, the rest count at once.
    void GiveMoneyReward(int multiplier, const engine::Vec3& position);
    // The bonus hook's speed and dash for a highest merged level.
    engine::Vec2 BonusShotSpeedAndDash(int highestLevel) const;
    // One physics step of the run-up, of the ride on the finish-line spline, one frame of the aim.
    void LaunchStep();
    double StartFinishLineRide();
    void MoveOnSpline(double& percent);
    void StartBonusAim();
    void OnFreezeAim();
    void OnBonusLaunchWithHook(const engine::Vec3& direction);
    bool StartedBonus() const { return m_StartedBonus; }
    bool BonusTouched() const { return m_BonusTouch; }

    // ---- contacts (engine entry points)
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // ---- what the states do
    void OnAim();
    void AimUpdate();
    void PlaceHookAtTracker();
    void EndAim();
    void Shoot();
    void ShootRoutine(float jigglyRopeLength);
    void CheckStrainAndBreakRope();
    void RemoveOldRope();
    void BreakBall();
    // Enters the slide: returns where the ball sits on its spline and gives the slide's speed.
    double StartSliding(float& moveSpeed);
    // One physics step along the slide; true once its end was reached (the state has changed).
    bool AdvanceOnSlide(double& percent, float moveSpeed);
    void StopSliding();
    void MakeKinematic();
    void MakeNonKinematic();
    void SlowTime();
    void ResetTime();

    // ---- read-only views
    const char* BallId() const { return BALL_ID; }
    bool IsFingerDown() const { return m_IsFingerDown; }
    float LastFingerUpTime() const { return m_LastFingerUpTime; }
    RopeController* SpawnedRopeController() const;
    JigglyRope* ActiveJigglyRope() const;
    ISlide* CurrentSlide() const;
    const std::set<uint64_t>& HandledSlides() const { return m_HandledSlides; }
    engine::SplineComputer* WaterfallSpline() const;
    engine::SplineComputer* FinishLineSpline() const;
    bool IsRidingRocket() const { return m_IsRidingRocket; }
    bool canPlay() const { return m_CanPlay; }
    bool hasGameStarted() const { return m_HasGameStarted; }
    const engine::Vec3& lastAimDirection() const { return m_LastAimDirection; }
    float coinSoundPitch() const { return m_CointSoundPitch; }
    // Coins this ball counted for the level (the level flow keeps the official tally).
    int coinsCounted() const { return m_CoinsCounted; }
    // The model the ball wears: the display handler's once it has dressed the ball, else the
    // template's own.
    engine::Transform* BallModelTransform() const;
    ::BallDisplayHandler* BallDisplayHandler() const { return m_BallDisplayHandler.Get(); }
    Vexlo::Tech::TimeManager* TimeManager() const { return m_TimeManager.Get(); }
    Vexlo::Tech::EventManager* EventManager() const { return m_EventManager.Get(); }
    Vexlo::Tech::SoundManager* SoundManager() const { return m_SoundManager.Get(); }
    IBallLevelFlow* LevelFlow() const { return m_LevelFlow.Get(); }
    ::MergeManager* MergeManager() const { return m_MergeManager.Get(); }

    // ---- editor-set references
    engine::Ref<engine::Rigidbody> BallRB;
    engine::Ref<engine::Collider> BallCollider;
    engine::Ref<engine::Collider> BallRopeCollider;
    engine::Ref<engine::FloatingJoystick> Joystick;
    engine::Ref<engine::FloatingJoystick> Joystick2;
    engine::AssetRef<engine::PhysicsMaterial> m_NonBouncyMaterial;
    // The ball's look: the display handler's model of the ball level and its trail, and the
    // template's own model and trail shown until (or without) one.
    engine::Ref<::BallDisplayHandler> m_BallDisplayHandler;
    engine::Ref<engine::Transform> m_BallModelTransform;
    engine::Ref<engine::GameObject> m_BallTrail;
    engine::Ref<engine::ParticleSystem> WaterTrailFX;
    engine::Ref<engine::ParticleSystem> MagnetFX;
    engine::Ref<engine::Transform> Marker;
    engine::Ref<engine::GameObject> BallAim;
    engine::Ref<engine::GameObject> BonusAim;
    engine::Ref<::BallHook> BallHook;
    engine::Ref<engine::Transform> HookTracker;
    engine::AssetRef<engine::Template> RopeControllerTemplate;
    engine::AssetRef<engine::Template> m_JigglyRopeTemplate;
    engine::AssetRef<engine::Template> BrokenBallTemplate;

    // ---- tunables (the rest of the ball's feel is in its tuning asset)
    engine::AssetRef<BallTuning> m_Tuning;
    const BallTuning& Tuning() const { return m_Tuning ? *m_Tuning : BallTuning::Defaults(); }
    engine::Vec3 m_HookScale{0.5f, 0.5f, 0.5f};
    float DragOnAir = 3.f;
    float DragOnHook = 0.5f;
    float RopeLength = 1.2f;
    float DanglingRopeLength = 3.f;
    float m_SlideDownVelocity = -20.f;
    float m_SlideForwardVelocity = 20.f;
    engine::Vec2 m_BonusHookSpeedMinMax{8.f, 21.f};
    engine::Vec2 m_BonusHookDashDistanceMinMax{6.f, 6.f};

    // True when control style B (drag toward the target) is in use.
    bool IS_ABTEST_CONTROLSTYLE_T1 = false;
    int PlayerFinishPosition = 0;

protected:
    Vexlo::Tech::StateMap CreateStates() override;
    void OnAwake() override;
    void OnUpdate() override;

private:
    static float GameNow();
    void SetDrag(float drag);
    void Haptic(Vexlo::Tech::HapticTypes type) const;
    void LightHaptic() const;
    void PlaySound(Vexlo::Tech::Bindings::Sounds sound) const;
    void Splash(const Fluid& water);
    void PlayParticle(Vexlo::Tech::Bindings::Particles particle, const engine::Vec3& position) const;
    void PlayCoinPickupSound();
    void LogCoin(const char* how);
    // Tears both ropes, lets them hang a moment, and sends the hook back to rest.
    void TearRopes();
    // Moves the marker toward target by at most maxStep.
    void MoveMarkerToward(const engine::Vec3& target, float maxStep);
    bool AimUpdateStyleA(const engine::Vec2& stick, const engine::Vec3& ballPosition, engine::Quat& rotation);
    bool AimUpdateStyleB(const engine::Vec2& stick, const engine::Vec3& ballPosition, engine::Quat& rotation);
    // Contact rules by the touched object's layer.
    bool TryStartSlide(engine::GameObject& other);
    void CheckAndSpawnAtCheckpoint();
    engine::Routine RespawnRoutine();
    void HideTrail();
    void ShowTrail();
    // The trail's object of the model in use; null when the model has none.
    engine::GameObject* BallTrail() const;
    engine::Routine HitTimer();
    engine::Routine PlayFinishSequence(engine::Ref<BonusPlatform> platform);
    engine::Routine ReelInAfter(float seconds);
    engine::Routine SlackenAfter(float seconds);
    void DropRopesNextFrame();

    bool m_CanPlay = false;
    bool m_HasGameStarted = false;
    bool m_IsFingerDown = false;
    float m_LastFingerUpTime = 0.f;
    engine::Vec3 m_LastAimDirection{0.f};
    engine::Ref<RopeController> m_SpawnedRopeController;
    engine::Ref<JigglyRope> m_ActiveJigglyRope;
    engine::Ref<engine::Component> m_CurrentSlide;
    std::set<uint64_t> m_HandledSlides;  // instance ids of one-time slides already ridden
    engine::Ref<engine::SplineComputer> m_WaterfallSpline;
    engine::Ref<engine::SplineComputer> m_FinishLineSpline;
    bool m_IsRidingRocket = false;
    bool m_StartedBonus = false;
    bool m_BonusTouch = false;
    bool m_CanPlayHitVFX = true;
    float m_LastCoinTime = 0.f;
    float m_CointSoundPitch = 0.5f;
    int m_CoinsCounted = 0;

    engine::Ref<Vexlo::Tech::TimeManager> m_TimeManager;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<Vexlo::Tech::SoundManager> m_SoundManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<engine::Camera> m_MainCam;
    engine::Ref<IBallCheckpoints> m_Checkpoints;
    engine::Ref<IBallLevelFlow> m_LevelFlow;
    engine::Ref<::MergeManager> m_MergeManager;
    engine::Ref<Vexlo::Tech::ABTestManager> m_ABTestManager;
    std::vector<engine::Subscription> m_FingerSubscriptions;
};
