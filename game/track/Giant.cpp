/*
 * Runs the giant as a small state machine on two flags, m_Move and m_IsAlive. For a walking giant,
 * FixedUpdate moves the body towards the selected waypoint, Update notices the arrival, starts the
 * Turn routine and selects the next waypoint, and Turn switches walking off and on again. A
 * falling giant stays put until a limb reports a latch through OnLimbLatched, which kills the
 * rag-doll for good. State changes go to the event log.
 */
#include "game/track/Giant.h"

#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/track/ContentCheck.h"
#include "game/track/GiantLimb.h"

ENGINE_COMPONENT(Giant)

void Giant::Fields(engine::FieldVisitor& f) {
    f("m_GiantType", m_GiantType);
    f("m_RagdollController", m_RagdollController);
    f("m_RBToMove", m_RBToMove);
    f("m_Waypoints", m_Waypoints);
    f("m_MoveSpeed", m_MoveSpeed);
    ContentCheck::RequireRef(f, "m_RagdollController", "the giant's rag-doll");
    ContentCheck::RequireRef(f, "m_RBToMove", "the body the giant walks with");
    // Has to come after m_GiantType and m_Waypoints have been visited, because the condition uses
    // their values; a FallType giant passes without waypoints.
    ContentCheck::Require(f, "m_Waypoints", m_GiantType != GiantType::MovingType || m_Waypoints.size() >= 2,
                          "at least two waypoints for a walking giant");
    f("m_TurnSeconds", m_TurnSeconds, 0.f, 1e6f);
    f("m_TurnPauseSeconds", m_TurnPauseSeconds, 0.f, 1e6f);
    f("m_LimbPush", m_LimbPush, 0.f, 1e6f);
    f("m_LimbLooseSeconds", m_LimbLooseSeconds, 0.f, 1e6f);
}

// A walking giant starts at waypoint 0 and heads for waypoint 1.
void Giant::Start() {
    if (m_GiantType != GiantType::MovingType) return;
    m_Move = true;
    // Two waypoints give 1 % 2 = 1, a single one gives 1 % 1 = 0, and the max keeps an empty list
    // from dividing by zero.
    m_WaypointSelector = 1 % static_cast<int>(std::max<size_t>(m_Waypoints.size(), 1));
    if (engine::Ragdoll* ragdoll = m_RagdollController.Get()) ragdoll->SetWalking(true);
    Log("walk");
}

// Along world z only: x and y stay as they are.
void Giant::FixedUpdate() {
    if (!m_Move || !m_IsAlive) return;
    engine::Rigidbody* body = m_RBToMove.Get();
    const engine::Transform* waypoint =
        m_Waypoints.empty() ? nullptr : m_Waypoints[static_cast<size_t>(m_WaypointSelector)].Get();
    if (!body || !waypoint) return;
    engine::Transform* t = body->transform();
    const engine::Vec3 at = t->position();
    const engine::Vec3 goal(at.x, at.y, waypoint->position().z);
    // The step is speed times the fixed time step: at 2 units per second and a step of 0.02 s, the
    // body moves 0.04 units.
    t->SetPosition(engine::MoveTowards(at, goal, m_MoveSpeed * engine::GameTime().fixedDeltaTime));
}

void Giant::Update() {
    if (!m_Move || !m_IsAlive || m_Waypoints.empty()) return;
    const engine::Rigidbody* body = m_RBToMove.Get();
    const engine::Transform* waypoint = m_Waypoints[static_cast<size_t>(m_WaypointSelector)].Get();
    if (!body || !waypoint) return;
    // Only the z distance counts, matching the movement, so a waypoint placed to the side or
    // higher up is still reached.
    if (std::abs(body->transform()->position().z - waypoint->position().z) > WAYPOINT_REACHED) return;
    StartTurn();
    // Wraps round to the first waypoint: with three, the selector goes 1, 2, 0, 1.
    m_WaypointSelector = (m_WaypointSelector + 1) % static_cast<int>(m_Waypoints.size());
}

void Giant::StartTurn() {
    StartCoroutine(Turn());
}

engine::Routine Giant::Turn() {
    // While this is false, FixedUpdate and Update return early, so the body stands still and no
    // second turn starts at the same waypoint.
    m_Move = false;
    engine::Ragdoll* ragdoll = m_RagdollController.Get();
    if (ragdoll) ragdoll->SetWalking(false);
    Log("turn");
    if (engine::Rigidbody* body = m_RBToMove.Get()) {
        engine::Transform* t = body->transform();
        // The rotation runs alongside the pause below, not before it. With the defaults the turn
        // takes 1 s of the 1.5 s pause; a turn set longer than the pause would still be going on
        // when walking resumes.
        engine::Tweens::Rotate(t, t->eulerAngles() + engine::Vec3(0.f, 180.f, 0.f), m_TurnSeconds)
            .SetUpdate(engine::UpdateMode::Physics);
    }
    co_await engine::WaitForSeconds{m_TurnPauseSeconds};
    // The giant's state may have changed during the wait; a dead one must not start walking again.
    if (!m_IsAlive) co_return;
    if ((ragdoll = m_RagdollController.Get())) ragdoll->SetWalking(true);
    m_Move = true;
    Log("walk");
}

void Giant::OnLimbLatched(GiantLimb& limb) {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("giant")
            .Str("action", "hooked limb")
            .Str("limb", limb.gameObject()->name)
            .Vec("pos", limb.transform()->position());
    // Walking giants stop here with only the log entry, and a fallen giant does not fall twice.
    if (m_GiantType != GiantType::FallType || !m_IsAlive) return;
    m_IsAlive = false;
    if (engine::Ragdoll* ragdoll = m_RagdollController.Get()) ragdoll->SetState(engine::RagdollState::Dead);
    Log("fall");
}

void Giant::Log(const char* action) const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (!log.enabled()) return;
    const engine::Rigidbody* body = m_RBToMove.Get();
    // The walking body can be away from this object, so its position is preferred; this object's
    // own is the fallback.
    log.Write("giant")
        .Str("object", gameObject()->name)
        .Str("action", action)
        .Vec("pos", body ? body->transform()->position() : transform()->position());
}
