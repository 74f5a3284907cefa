#include "tools/autoplay/HookPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/PhysicsLayer.h"
#include "game/practice/IGoal.h"
#include "game/track/Bomb.h"
#include "game/track/Giant.h"
#include "game/track/GiantLimb.h"
#include "game/track/IObstacle.h"
#include "game/track/Rocket.h"

namespace tetherdash {

using Vexlo::Tech::PhysicsLayer;

namespace {
// A limb of a giant that walks or lies fallen: only a standing giant that falls when hooked is a
// hold like a beam.
bool IsPoorGiantHold(const IObstacle& obstacle) {
    const auto* limb = dynamic_cast<const GiantLimb*>(&obstacle);
    const Giant* giant = limb ? limb->m_Giant.Get() : nullptr;
    return giant && (!giant->IsAlive() || giant->m_GiantType == Giant::GiantType::MovingType);
}
}  // namespace

engine::LayerMask HookPlanner::HookMask() {
    uint32_t bits = 0;
    for (int layer :
         {PhysicsLayer::HOOK_BREAK_LAYER, PhysicsLayer::BONUS_PLATFORM, PhysicsLayer::INTERACTABLE,
          PhysicsLayer::SLIDE, PhysicsLayer::BALL_KILL_LAYER, PhysicsLayer::HOOK_ATTACH_LAYER})
        bits |= 1u << layer;
    return engine::LayerMask(bits);
}

bool HookPlanner::IsDeadly(const engine::Collider& collider) {
    const engine::GameObject* go = collider.gameObject();
    return go->layer() == PhysicsLayer::BALL_KILL_LAYER || go->GetComponent<Bomb>() != nullptr;
}

bool HookPlanner::DangerNear(const engine::Vec3& point, float radius) {
    m_dangerReach.OverlapSphere(point, radius, m_danger);
    return !m_danger.empty();
}

bool HookPlanner::SwingMeetsDanger(const engine::Vec3& from, const engine::Vec3& hold) {
    // Every check below lies within the box around the way in and the swing's circle: nothing
    // deadly there, nothing met.
    const engine::Vec3 reach(DANGER_CLEARANCE + 0.1f, SWING_RADIUS + DANGER_CLEARANCE + 0.1f,
                             SWING_RADIUS + DANGER_CLEARANCE + 0.1f);
    const engine::Vec3 around(DANGER_CLEARANCE + 0.1f);
    if (m_dangerReach.NothingWithin(glm::min(from - around, hold - reach), glm::max(from + around, hold + reach)))
        return false;
    // Drawn in toward the hold (the plan's start is asked once)...
    const engine::Vec3 in = hold - from;
    const float length = glm::length(in);
    for (float t = 0.f; t <= 1.f; t += 0.1f) {
        if (length * (1.f - t) < SWING_RADIUS * 0.5f) continue;
        if (t == 0.f ? DangerAtStart(from) : DangerNear(from + in * t, DANGER_CLEARANCE)) return true;
    }
    // ...then swung under it, from behind to ahead.
    for (float angle = -160.f; angle <= -20.f; angle += 10.f) {
        const float r = glm::radians(angle);
        const engine::Vec3 p = hold + SWING_RADIUS * engine::Vec3(0.f, std::sin(r), std::cos(r));
        if (DangerNear(p, DANGER_CLEARANCE)) return true;
    }
    return false;
}

bool HookPlanner::DangerAtStart(const engine::Vec3& from) {
    // Only inside a plan, from its start, is the answer kept: the world does not move meanwhile.
    if (!m_planning) return DangerNear(from, DANGER_CLEARANCE);
    if (m_startDanger < 0) m_startDanger = DangerNear(from, DANGER_CLEARANCE) ? 1 : 0;
    return m_startDanger == 1;
}

bool HookPlanner::Trace(const engine::Vec3& from, const engine::Vec3& direction, engine::Vec3& point,
                        bool& attach, bool& ground) {
    engine::Vec3 position = from;
    engine::Vec3 velocity = direction * HOOK_SPEED;
    m_traceRocket = false;
    m_traceGoal = false;
    m_traceGiant = false;
    // The first step after the shot moves without testing, as the hook does.
    for (int step = 0;; ++step) {
        velocity.y += HOOK_BEND * STEP;
        const engine::Vec3 next = position + velocity * STEP;
        if (step > 0) {
            m_hookReach.OverlapSphere(next, NEXT_RADIUS, m_next);
            m_hookReach.OverlapSphere(position, AROUND_RADIUS, m_around);
            bool holds = false, spoils = false, onGround = true;
            for (const auto* list : {&m_next, &m_around}) {
                for (engine::Collider* c : *list) {
                    const int layer = c->gameObject()->layer();
                    if (layer == PhysicsLayer::HOOK_ATTACH_LAYER || layer == PhysicsLayer::BONUS_PLATFORM) {
                        holds = true;
                        onGround = onGround && c->gameObject()->CompareTag("Ground");
                    } else if (layer == PhysicsLayer::INTERACTABLE) {
                        // An obstacle answers for itself: it holds the hook, breaks it, or lets it
                        // fly on. A bomb is never hooked on purpose.
                        const IObstacle* obstacle = c->gameObject()->GetComponent<IObstacle>();
                        if (!obstacle) continue;
                        if (dynamic_cast<const Rocket*>(obstacle)) {
                            if (!takeRockets) spoils = true;
                            m_traceRocket = true;
                        }
                        if (obstacle->CanBreakHook() || IsDeadly(*c)) spoils = true;
                        if (obstacle->CanHookLatch()) {
                            holds = true;
                            m_traceGoal = m_traceGoal || dynamic_cast<const IGoal*>(obstacle) != nullptr;
                            m_traceGiant = m_traceGiant || IsPoorGiantHold(*obstacle);
                            onGround = onGround && obstacle->ShouldShortenRope();
                        }
                    } else {
                        // Breaks, kills and slides.
                        spoils = true;
                    }
                }
            }
            if (holds || spoils) {
                point = position;
                attach = holds && !spoils;
                ground = holds && onGround;
                return true;
            }
        }
        position = next;
        if (glm::length(position - from) > MAX_REACH) return false;
    }
}

HookPlan HookPlanner::Plan(const engine::Vec3& from, int rank) {
    // Runs of neighbouring directions that reach the same hold; each run is fired through its
    // middle, so a shot that leaves a little late or a little off still meets the hold (the
    // furthest edge of a hold is the easiest to miss).
    m_holds.clear();
    // Everything a probe of this plan can touch: the hook's flight within its reach (and one
    // step past it), the swing below a hold and the clearance around it.
    const engine::Vec3 reach(0.f, MAX_REACH + SWING_RADIUS + DANGER_CLEARANCE + 4.f,
                             MAX_REACH + SWING_RADIUS + DANGER_CLEARANCE + 4.f);
    const engine::Vec3 side(2.f * DANGER_CLEARANCE, 0.f, 0.f);
    m_hookReach.Gather(from - reach - side, from + reach + side);
    m_dangerReach.Gather(from - reach - side, from + reach + side);
    m_startDanger = -1;
    m_planning = true;
    HookPlan runFirst, runLast;
    int runLength = 0;
    auto closeRun = [&] {
        if (runLength == 0) return;
        HookPlan middle = runFirst;
        middle.direction = glm::normalize(runFirst.direction + runLast.direction);
        middle.point = (runFirst.point + runLast.point) * 0.5f;
        const float ahead = middle.point.z - from.z;
        middle.score = (ahead > 0.f ? ahead : ahead * BACKWARD_PENALTY) -
                       (middle.ground ? GROUND_PENALTY : 0.f) - (middle.giant ? GIANT_PENALTY : 0.f) +
                       (middle.goal ? GOAL_BONUS : 0.f);
        // A run of one direction is a graze: worth a try only when nothing sturdier is there.
        if (runLength < 2) middle.score -= GRAZE_PENALTY;
        if (middle.rocket) middle.score += ROCKET_BONUS;
        m_holds.push_back(middle);
        runLength = 0;
    };
    for (float angle = MIN_ANGLE; angle <= MAX_ANGLE + 1e-3f; angle += ANGLE_STEP) {
        const float radians = glm::radians(angle);
        const engine::Vec3 direction(0.f, std::sin(radians), std::cos(radians));
        engine::Vec3 point(0.f);
        bool attach = false, ground = false;
        if (!Trace(from, direction, point, attach, ground) || !attach || SwingMeetsDanger(from, point)) {
            closeRun();
            continue;
        }
        const HookPlan plan{true, direction, point, ground, m_traceRocket, m_traceGoal, m_traceGiant, 0.f};
        if (runLength > 0 &&
            (ground != runFirst.ground || plan.rocket != runFirst.rocket || plan.goal != runFirst.goal ||
             plan.giant != runFirst.giant ||
             glm::length(point - runLast.point) >= SAME_HOLD_DISTANCE))
            closeRun();
        if (runLength == 0) runFirst = plan;
        runLast = plan;
        ++runLength;
    }
    closeRun();
    // The world moves on after the plan: later traces ask it whole.
    m_hookReach.Clear();
    m_dangerReach.Clear();
    m_planning = false;
    if (m_holds.empty()) return HookPlan{};
    // Stable: equal scores keep the order of the fan, so a run repeats exactly.
    std::stable_sort(m_holds.begin(), m_holds.end(),
                     [](const HookPlan& a, const HookPlan& b) { return a.score > b.score; });
    return m_holds[static_cast<size_t>(rank < 0 ? 0 : rank) % m_holds.size()];
}

}  // namespace tetherdash
