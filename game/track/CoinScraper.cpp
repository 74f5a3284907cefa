/*
 * Drives a board toward a target place or rotation once a hook latches on. StartMoving and
 * StopMoving only switch a flag, and Update does the moving while it is set. AtTarget decides
 * whether a start is worthwhile and, through CanHookLatch, whether hooks hold at all.
 */
#include "game/track/CoinScraper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/ObstacleLog.h"

ENGINE_COMPONENT(CoinScraper)

void CoinScraper::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_ScraperType", m_ScraperType);
    f("m_MoveModel", m_MoveModel);
    f("m_MoveTarget", m_MoveTarget);
    f("m_RotationTarget", m_RotationTarget);
    f("m_RotateSpeed", m_RotateSpeed);
    f("m_MoveSpeed", m_MoveSpeed, 0.f, 1e6f);
}

void CoinScraper::OnHookLatch(IBall&) {
    StartMoving();
}

bool CoinScraper::AtTarget() const {
    const engine::Transform* model = m_MoveModel.Get();
    if (m_ScraperType == ScraperType::Rotator) {
        const engine::Transform* target = m_RotationTarget.Get();
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // is the cosine of half the angle between them, so this limit accepts about 0.16 degrees.
        return !model || !target || std::abs(glm::dot(model->rotation(), target->rotation())) > 0.999999f;
    }
    const engine::Transform* target = m_MoveTarget.Get();
    // Missing references count as arrived, so an incomplete board never starts and lets hooks
    // pass.
    if (!model || !target) return true;
    const engine::Vec3 d = model->position() - target->position();
    // This compares the squared distance: 1e-10 means within 0.00001 units.
    return glm::dot(d, d) < 1e-10f;
}

void CoinScraper::StartMoving() {
    if (AtTarget()) return;
    // Logged only on the change from still to moving, so repeated latches add no entries.
    if (!m_StartMoving) ObstacleLog::Write(*gameObject(), "move");
    m_StartMoving = true;
}

void CoinScraper::StopMoving() {
    m_StartMoving = false;
}

// Reaching the target does not clear the flag, so IsMoving stays true until StopMoving is called.
// At 20 units per second a 0.02 second frame moves the board up to 0.4 units.
void CoinScraper::Update() {
    if (!m_StartMoving) return;
    engine::Transform* model = m_MoveModel.Get();
    if (!model) return;
    const float dt = engine::GameTime().deltaTime;
    if (m_ScraperType == ScraperType::Rotator) {
        if (const engine::Transform* target = m_RotationTarget.Get())
            model->SetRotation(
                engine::RotateTowards(model->rotation(), target->rotation(), m_RotateSpeed * dt));
    } else if (const engine::Transform* target = m_MoveTarget.Get()) {
        model->SetPosition(engine::MoveTowards(model->position(), target->position(), m_MoveSpeed * dt));
    }
}

// A rag-doll part leaving the board's reach stops it.
void CoinScraper::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() == Vexlo::Tech::PhysicsLayer::RAGDOLL_ANIM) StopMoving();
}

// Only the motion ends here; the board keeps the place it had reached.
void CoinScraper::OnPlayerSpawnedAtCheckpoint() {
    StopMoving();
    ObstacleLog::Write(*gameObject(), "reset");
}
