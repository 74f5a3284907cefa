/*
 * Handles a ball passing a gate, from the physics trigger to the gate's effects. OnTriggerEnter
 * finds the Ball behind the collider and OnBallEntered decides whether the pass counts. The
 * player's first pass plays the effect and caption at once, but the flags and the haptic wait
 * until the CheckpointManager has accepted the gate as a new respawn point. Both managers are
 * looked up once in Awake, and a missing one only skips its part.
 */
#include "game/race/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"
#include "game/race/CheckpointManager.h"
#include "game/track/IBall.h"

ENGINE_COMPONENT(Checkpoint)

void Checkpoint::Fields(engine::FieldVisitor& f) {
    f("m_BallSpawnLocalPosTM", m_BallSpawnLocalPosTM);
    f("m_VFX", m_VFX);
    f("m_LeftFlagAnim", m_LeftFlagAnim);
    f("m_RightFlagAnim", m_RightFlagAnim);
    f("m_CheckpointParticle", m_CheckpointParticle);
    f("m_CheckpointDisplayPlane", m_CheckpointDisplayPlane);
    f("m_CheckpointDisplayTM", m_CheckpointDisplayTM);
    f("m_CaptionColorSeconds", m_CaptionColorSeconds, 0.f, 1e6f);
    f("m_CaptionPunchDegrees", m_CaptionPunchDegrees, 0.f, 1e6f);
    f("m_CaptionPunchSeconds", m_CaptionPunchSeconds, 0.f, 1e6f);
    f("m_CaptionPunchVibrato", m_CaptionPunchVibrato, 0, 1000000);
    f("m_CaptionScale", m_CaptionScale, 0.f, 1e6f);
    f("m_CaptionScaleSeconds", m_CaptionScaleSeconds, 0.f, 1e6f);
    f("m_FlagUpSeconds", m_FlagUpSeconds, 0.f, 1e6f);
}

void Checkpoint::Awake() {
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
        m_CheckpointManager = root->GetManager<CheckpointManager>();
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
}

engine::Vec3 Checkpoint::GetBallSpawnPos() const {
    // Falls back to the gate's own position when no spawn transform is set.
    if (engine::Transform* t = m_BallSpawnLocalPosTM.Get()) return t->position();
    return transform()->position();
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    // Only the player's Ball passes gates; a collider may sit on a child of the ball's body.
    engine::Rigidbody* body = other.attachedRigidbody();
    // The body's own object is tried first, then the collider's object and its parents, so a
    // collider without a body can still lead to its Ball.
    Ball* ball = body ? body->gameObject()->GetComponent<Ball>() : nullptr;
    if (!ball) ball = other.gameObject()->GetComponentInParent<Ball>();
    if (!ball) return;
    if (OnBallEntered(*ball, ball->BallId(), ball->IsRidingRocket())) ball->OnCheckpointEntryUpdated();
}

bool Checkpoint::OnBallEntered(IBall& ball, const std::string& ballKey, bool isRidingRocket) {
    // A rocket rider is turned away before it is put in the set, so the same ball can still count
    // here later without the rocket. The set uses the ball's address purely as an identity.
    if (isRidingRocket || m_HandledBallSet.count(&ball)) return false;
    m_HandledBallSet.insert(&ball);
    const bool isPlayer = ball.IsPlayer();
    if (isPlayer) {
        if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
        AnimateCaption();
    }
    CheckpointManager* manager = m_CheckpointManager.Get();
    // The order of these tests matters: ReachedCheckpoint runs for computer balls too, so their
    // respawn points are recorded, and only then does !isPlayer end the call for them. Testing
    // isPlayer first would lose those records.
    if (!manager || !manager->ReachedCheckpoint(ballKey, this) || !isPlayer) return false;
    ActivateCheckpoint();
    if (auto* haptics = m_HapticManager.Get()) haptics->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
    return true;
}

void Checkpoint::ActivateCheckpoint() {
    // "FlagUp": each flag swings from its lowered pose to its upright one (no turn).
    for (engine::Transform* flag : {m_LeftFlagAnim.Get(), m_RightFlagAnim.Get()})
        if (flag)
            engine::Tweens::LocalRotate(flag, engine::Vec3(0.f), m_FlagUpSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetTarget(flag);
    // The particle object and the display plane are the look of a gate still waiting to be
    // reached.
    if (engine::GameObject* p = m_CheckpointParticle.Get()) p->SetActive(false);
    if (engine::GameObject* p = m_CheckpointDisplayPlane.Get()) p->SetActive(false);
}

void Checkpoint::AnimateCaption() {
    engine::TextMesh* caption = m_CheckpointDisplayTM.Get();
    if (!caption) return;
    engine::Transform* t = caption->transform();
    // Colour and scale are read before any tween starts, because the return tweens need the
    // resting values to go back to.
    const engine::Vec4 color = caption->color;
    const engine::Vec3 scale = t->localScale();
    engine::Ref<engine::TextMesh> ref(caption);
    auto get = [ref] { return ref.Get() ? ref.Get()->color : engine::Vec4(1.f); };
    auto set = [ref](engine::Vec4 c) {
        if (engine::TextMesh* text = ref.Get()) text->color = c;
    };
    engine::Tweens::To(get, set, engine::Vec4(0.5f, 0.5f, 0.5f, 1.f), m_CaptionColorSeconds)
        .SetTarget(caption)
        .OnComplete([get, set, color, caption = ref, seconds = m_CaptionColorSeconds] {
            if (caption.Get())
                engine::Tweens::To(get, set, color, seconds).SetTarget(caption.Get());
        });
    // An even chance of either direction: with 30 degrees the punch starts towards -30 or +30.
    const float degrees = engine::Runtime::Get().random().Range(0.f, 1.f) < 0.5f ? -m_CaptionPunchDegrees
                                                                                 : m_CaptionPunchDegrees;
    engine::Tweens::PunchRotation(t, engine::Vec3(0.f, 0.f, degrees), m_CaptionPunchSeconds,
                                  m_CaptionPunchVibrato, 1.f);
    engine::Ref<engine::Transform> tref(t);
    // With a factor of 1.2, a caption at scale 1 grows to 1.2 in 0.3 seconds and is back at 1
    // after 0.6.
    engine::Tweens::Scale(t, scale * m_CaptionScale, m_CaptionScaleSeconds).OnComplete([tref, scale, seconds = m_CaptionScaleSeconds] {
        if (engine::Transform* tt = tref.Get()) engine::Tweens::Scale(tt, scale, seconds);
    });
}
