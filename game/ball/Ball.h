#pragma once
// The player's ball: a physics body that aims with an on-screen stick while time slows, fires its
// hook on release and hangs from the pulling rope that follows. Eleven states drive it; whoever
// sees a trigger (touches, the hook, contacts, track pieces) makes the change.
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "game/ball/IBall.h"
#include "game/framework/IStateBehaviour.h"

namespace engine {
class Collider;
class GameObject;
class PhysicsMaterial;
class Rigidbody;
class Template;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class EventManager;
class HapticManager;
class SoundManager;
class TimeManager;
}  // namespace Vexlo::Tech

class AimJoystick;
class BallHook;
class JigglyRope;
class RopeController;

class Ball : public Vexlo::Tech::IStateBehaviour<Ball>, public IBall {
public:
    static constexpr const char* BALL_ID = "Player_Ball";
    // Pulling-rope length over rest length above which the rope tears while the hook flies.
    static constexpr float MAX_ROPE_STRAIN = 12.f;
    // Slack the visible rope starts with on a normal shot.
    static constexpr float JIGGLY_ROPE_SLACK = 5.f;
    // Seconds a torn rope still hangs before its objects go.
    static constexpr float TORN_ROPE_LIFETIME = 0.1f;
    // How far ahead of the ball the marker runs, and how fast it gets there (units per second).
    static constexpr float MARKER_DISTANCE = 5.f;
    static constexpr float MARKER_SPEED_STYLE_A = 400.f;
    static constexpr float MARKER_SPEED_STYLE_B = 95.f;
    static constexpr float MIN_COIN_SOUND_INTERVAL = 0.4f;

    void Fields(engine::FieldVisitor& f) override;

    // ---- IBall
    engine::Transform* SelfTransform() override { return transform(); }
    bool IsPlayer() const override { return true; }
    void CoinConsumeInitiate() override;
    void ConsumeCoin() override;
    void CollectCoin() override;

    // ---- touches (the touch library's global finger events)
    void OnFingerDown(bool overUI = false);
    void OnFingerUp();

    // ---- calls from the level flow and the track
    void MarkReadyForGame();
    void DisableInput() { m_CanPlay = false; }
    void EnableInput() { m_CanPlay = true; }
    void RidingRocket();
    void ForceKill();
    void HookHitHookAttachLayer(bool shouldShortenRopeLength);
    void HookHitHookBreakLayer();
    // Sets the joysticks' objects active for the control style in IS_ABTEST_CONTROLSTYLE_T1.
    void ApplyControlStyle();

    // ---- what the states do
    void OnAim();
    void AimUpdate();
    void PlaceHookAtTracker();
    void EndAim();
    void Shoot();
    void ShootRoutine(float jigglyRopeLength);
    void CheckStrainAndBreakRope();
    void RemoveOldRope();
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
    bool IsRidingRocket() const { return m_IsRidingRocket; }
    bool canPlay() const { return m_CanPlay; }
    bool hasGameStarted() const { return m_HasGameStarted; }
    const engine::Vec3& lastAimDirection() const { return m_LastAimDirection; }
    float coinSoundPitch() const { return m_CointSoundPitch; }
    Vexlo::Tech::TimeManager* TimeManager() const { return m_TimeManager.Get(); }
    Vexlo::Tech::EventManager* EventManager() const { return m_EventManager.Get(); }
    Vexlo::Tech::SoundManager* SoundManager() const { return m_SoundManager.Get(); }

    // ---- editor-set references
    engine::Ref<engine::Rigidbody> BallRB;
    engine::Ref<engine::Collider> BallCollider;
    engine::Ref<engine::Collider> BallRopeCollider;
    engine::Ref<AimJoystick> Joystick;
    engine::Ref<AimJoystick> Joystick2;
    engine::AssetRef<engine::PhysicsMaterial> m_NonBouncyMaterial;
    engine::Ref<engine::Transform> Marker;
    engine::Ref<engine::GameObject> BallAim;
    engine::Ref<engine::GameObject> BonusAim;
    engine::Ref<::BallHook> BallHook;
    engine::Ref<engine::Transform> HookTracker;
    engine::AssetRef<engine::Template> RopeControllerTemplate;
    engine::AssetRef<engine::Template> m_JigglyRopeTemplate;
    engine::AssetRef<engine::Template> BrokenBallTemplate;

    // ---- tunables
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

private:
    void SetDrag(float drag);
    void LightHaptic() const;
    void PlayCoinSound();
    // Moves the marker toward target by at most maxStep.
    void MoveMarkerToward(const engine::Vec3& target, float maxStep);
    void AimUpdateStyleA(const engine::Vec2& stick, const engine::Vec3& ballPosition);
    bool AimUpdateStyleB(const engine::Vec2& stick, const engine::Vec3& ballPosition, engine::Quat& rotation);

    bool m_CanPlay = false;
    bool m_HasGameStarted = false;
    bool m_IsFingerDown = false;
    float m_LastFingerUpTime = 0.f;
    engine::Vec3 m_LastAimDirection{0.f};
    engine::Ref<RopeController> m_SpawnedRopeController;
    engine::Ref<JigglyRope> m_ActiveJigglyRope;
    bool m_IsRidingRocket = false;
    bool m_StartedBonus = false;
    bool m_BonusTouch = false;
    bool m_CanPlayHitVFX = true;
    float m_LastCoinTime = 0.f;
    float m_CointSoundPitch = 0.5f;
    engine::Quat m_AimRotation{1.f, 0.f, 0.f, 0.f};

    engine::Ref<Vexlo::Tech::TimeManager> m_TimeManager;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<Vexlo::Tech::SoundManager> m_SoundManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
};
