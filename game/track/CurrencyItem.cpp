/*
 * Moves one pooled currency item in either of two ways. For a spill it only gives the body a
 * random impulse, and another component takes the item further. For the counter, a pop tween runs
 * first and its completion raises m_MoveToCanvas, after which Update homes on the icon and
 * deactivates the item, which frees it for the pool.
 */
#include "game/track/CurrencyItem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(CurrencyItem)

void CurrencyItem::Fields(engine::FieldVisitor& f) {
    f("m_RB", m_RB);
    f("m_Target", m_Target);
    f("delta", delta);
    f("m_PopSeconds", m_PopSeconds, 0.f, 1e6f);
    f("m_CanvasSpeed", m_CanvasSpeed, 0.f, 1e6f);
    f("m_CanvasDepthExtra", m_CanvasDepthExtra, 0.f, 1e6f);
    f("m_ForceScale", m_ForceScale, 0.f, 1e6f);
    f("m_TorqueScale", m_TorqueScale, 0.f, 1e6f);
}

void CurrencyItem::OnEnable() {
    cam = engine::Camera::main();
}

void CurrencyItem::AddRandomForce() {
    engine::Rigidbody* body = m_RB.Get();
    if (!body) return;
    engine::Random& rng = engine::Runtime::Get().random();
    const float a = rng.Range(-2.f, 2.f);
    const float b = rng.Range(4.f, 6.f);
    const float c = rng.Range(-2.f, 2.f);
    // One vector serves both impulses, so spin follows the kick. With the default scales, b = 5
    // gives an upward impulse of 50 and a torque of 25000 about y.
    const engine::Vec3 kick(a, b, c);
    // An earlier homing flight may have left the body kinematic, and a kinematic body would not
    // react to the impulses.
    body->SetIsKinematic(false);
    body->AddForce(kick * m_ForceScale, engine::ForceMode::Impulse);
    body->AddTorque(kick * m_TorqueScale, engine::ForceMode::Impulse);
}

void CurrencyItem::ReturnToPool() {
    transform()->SetLocalScale(engine::Vec3(1.f));
    gameObject()->SetActive(false);
}

void CurrencyItem::SetupCurrencyToCanvas(const engine::Vec3& startingTransform,
                                         engine::Transform* endTransform) {
    // The flag drops and old tweens die first, so that neither Update nor an earlier tween moves
    // the item during the new pop.
    m_MoveToCanvas = false;
    engine::Tweens::KillTarget(transform());
    m_CanvasTarget = endTransform;
    engine::Random& rng = engine::Runtime::Get().random();
    const float x = rng.Range(-delta, delta);
    // The pop goes upwards by at least 2: with delta at 10 the offset is 2 to 10 in y and -10 to
    // 10 in x and z.
    const float y = rng.Range(2.f, delta);
    const float z = rng.Range(-delta, delta);
    engine::Tweens::Move(transform(), startingTransform + engine::Vec3(x, y, z), m_PopSeconds)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([this] { m_MoveToCanvas = true; });
}

void CurrencyItem::Update() {
    if (!m_MoveToCanvas) return;
    engine::Transform* icon = m_CanvasTarget.Get();
    engine::Camera* camera = cam.Get();
    // Without an icon or a camera there is no goal, so the item goes straight back to the pool
    // instead of staying active and in use.
    if (!icon || !camera) {
        m_MoveToCanvas = false;
        gameObject()->SetActive(false);
        return;
    }
    const engine::Vec3 screen = icon->position();
    // The icon's position is read as screen coordinates. The goal is recomputed on every update,
    // so the item keeps aiming at the icon while the camera moves.
    const engine::Vec3 goal =
        camera->ScreenToWorldPoint(screen.x, screen.y, camera->nearClipPlane + m_CanvasDepthExtra);
    const engine::Vec3 next =
        engine::MoveTowards(transform()->position(), goal, m_CanvasSpeed * engine::GameTime().deltaTime);
    transform()->SetPosition(next);
    if (glm::length(goal - next) < 1.f) {
        m_MoveToCanvas = false;
        gameObject()->SetActive(false);
    }
}
