/*
 * Flies the hook through the world and decides what each thing it touches does to it: hold it,
 * break it, or end the race on a bonus platform. ShootAt starts a flight, and FixedUpdate then
 * sweeps each step from the current to the next position and passes every collider found to
 * CheckCollider. HookFlight does the moving and attaching, while this class picks the outcome by
 * layer and reports it to the ball. Start must have run before DetachHook, which restores the
 * scale recorded there.
 */
#include "game/ball/BallHook.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/framework/PhysicsLayer.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/track/BonusPlatform.h"
#include "game/track/IObstacle.h"

ENGINE_COMPONENT(BallHook)

using Vexlo::Tech::Bindings;
using Vexlo::Tech::PhysicsLayer;

void BallHook::Fields(engine::FieldVisitor& f) {
    f("m_Ball", m_Ball);
    HookFlight::Fields(f);
    f("m_LayerMask", m_LayerMask);
}

void BallHook::Start() {
    m_StartingScale = transform()->localScale();
    // Without the SDK the three managers stay unset, and the play methods below then do nothing.
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_SoundManager = sdk->GetManager<Vexlo::Tech::SoundManager>();
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
    }
}

void BallHook::ShootAt(const engine::Vec3& direction) {
    Launch(direction);
    // The first fixed step moves without looking for contacts, so the hook can leave whatever it
    // overlaps at the start; FixedUpdate turns checking on after that move.
    m_ShouldCheckCollider = false;
}

void BallHook::FixedUpdate() {
    if (!m_Shoot || !RB) return;
    const engine::Vec3 current = RB->position();
    const engine::Vec3 next = NextPosition(current);
    // Every touch is handled, even after one stopped the flight; the hook still makes its move.
    if (m_ShouldCheckCollider)
        for (engine::Collider* c : Touching(current, next, m_LayerMask, true)) CheckCollider(*c);
    MoveOn(current, next);
    m_ShouldCheckCollider = true;
}

void BallHook::Stop() {
    HookFlight::Stop();
    m_ShouldCheckCollider = false;
}

void BallHook::Break() {
    Stop();
    if (m_Ball) m_Ball->HookHitHookBreakLayer();
}

void BallHook::CheckCollider(engine::Collider& other) {
    // Cleared once a bonus platform is hit, so further colliders from the same sweep cannot detach
    // the hook or start the finish twice.
    if (!m_CanCollide) return;
    const int layer = other.gameObject()->layer();
    if (layer == PhysicsLayer::HOOK_ATTACH_LAYER) {
        Stop();
        // Must come before AttachTo, so that the hook is fixed at the corrected point. Ground is
        // held wherever it was hit.
        if (!other.gameObject()->CompareTag("Ground")) HoldFromBelow(other);
        AttachTo(other);
        LogHit("attach", layer);
        if (m_Ball) m_Ball->HookHitHookAttachLayer(other.gameObject()->CompareTag("Ground"));
        PlaySound(Bindings::Sounds::HookHit);
        PlayHaptic();
    }
    if (layer == PhysicsLayer::HOOK_BREAK_LAYER || layer == PhysicsLayer::SLIDE) {
        LogHit("break", layer);
        Break();
        PlayHitParticle();
        PlayHaptic();
        if (layer != PhysicsLayer::SLIDE) PlaySound(Bindings::Sounds::NonHookHit);
    }
    // A hook-break surface matches this rule too: the ball hears of the break twice.
    if (layer == PhysicsLayer::HOOK_BREAK_LAYER || layer == PhysicsLayer::BALL_KILL_LAYER) {
        LogHit("break", layer);
        Break();
        PlaySound(Bindings::Sounds::NonHookHit);
        PlayHitParticle();
        PlayHaptic();
    }
    if (layer == PhysicsLayer::INTERACTABLE) {
        if (auto* obstacle = other.gameObject()->GetComponent<IObstacle>(); obstacle && m_Ball) {
            // The obstacle hears of the touch before it is asked whether it holds or breaks the
            // hook, so its answers can depend on what OnHookLatch did. If it says yes to both, the
            // hook attaches first and then breaks.
            obstacle->OnHookLatch(*m_Ball);
            obstacle->GiveMoneyReward();
            PlayHaptic();
            if (obstacle->CanHookLatch()) {
                Stop();
                AttachTo(other);
                LogHit("attach", layer);
                m_Ball->HookHitHookAttachLayer(obstacle->ShouldShortenRope());
                PlaySound(Bindings::Sounds::HookHit);
            }
            if (obstacle->CanBreakHook()) {
                LogHit("break", layer);
                Break();
                PlaySound(Bindings::Sounds::NonHookHit);
            }
        }
    }
    if (layer == PhysicsLayer::BONUS_PLATFORM && m_Ball) {
        if (auto* platform = other.gameObject()->GetComponent<BonusPlatform>()) {
            Stop();
            m_CanCollide = false;
            AttachTo(other);
            LogHit("attach", layer);
            m_Ball->StartFinishSequence(*platform);
            platform->OnPlayerHit();
            if (auto* cameras = Vexlo::Tech::CameraSwitcher::Instance())
                cameras->SwitchCameraPermanent(Bindings::Cameras::EOLCam);
            PlaySound(Bindings::Sounds::HookHit);
        }
    }
}

void BallHook::HoldFromBelow(const engine::Collider& hold) {
    // A ball above a beam that hooks it holds the beam's underside: the rope pulls it down past
    // the beam to swing under it, instead of along the roofs.
    const Ball* ball = m_Ball.Get();
    if (!RB || !ball) return;
    const engine::Bounds b = hold.bounds();
    if (ball->transform()->position().y < b.max.y) return;
    const engine::Vec3 p = RB->position();
    // Only z is clamped to the beam; x stays as it was. For a beam spanning y 8 to 9 and z 20 to
    // 22, a hook at (1, 9, 19.5) moves to (1, 8, 20) if the ball is at y 10, while a ball at y 8.5
    // has already returned above.
    RB->SetPosition(engine::Vec3(p.x, b.min.y, std::clamp(p.z, b.min.z, b.max.z)));
}

void BallHook::AttachTo(engine::Collider& other) {
    HookFlight::AttachTo(other);
    PlayHitParticle();
}

void BallHook::DetachHook() {
    HookFlight::DetachHook();
    // Undoes any change of scale the hook picked up while it was attached, so the next shot starts
    // at its normal size.
    transform()->SetLocalScale(m_StartingScale);
}

void BallHook::LogHit(const char* result, int layer) const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (!log.enabled()) return;
    log.Write("hook").Str("result", result).Num("layer", layer).Vec("pos", transform()->position());
}

void BallHook::PlaySound(Bindings::Sounds sound) const {
    if (m_SoundManager) m_SoundManager->PlayAudio(sound, false);
}

void BallHook::PlayHitParticle() const {
    if (m_ParticleManager)
        m_ParticleManager->PlayParticle(Bindings::Particles::HookHit, transform()->position());
}

void BallHook::PlayHaptic() const {
    if (m_HapticManager) m_HapticManager->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
}
